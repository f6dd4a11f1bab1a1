// Layer names in data. The physics settings own the list of layers; the loaders only turn a
// name (or a plain index) into the index objects carry.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sl {

using LayerResolver = std::function<std::optional<int>(const std::string& name)>;

// Replaces the name lookup (the physics layer table installs its own). Passing an empty
// function restores the built-in list.
void SetLayerResolver(LayerResolver resolver);
// A non-negative integer is taken as the index itself; otherwise the name is looked up.
std::optional<int> ResolveLayer(const std::string& nameOrIndex);
// The built-in list, in index order, used until the physics table installs its own.
const std::vector<std::string>& DefaultLayerNames();

}  // namespace sl
