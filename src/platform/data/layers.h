// Layer names in data. The physics settings own the list of layers; the loaders only turn a
// name (or a plain index) into the index objects carry.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace sl {

// Name -> index, or nothing for an unknown name.
using LayerResolver = std::function<std::optional<int>(const std::string& name)>;

// Replaces the name lookup (the asset check uses the settings of the folder it checks) and
// returns the one it replaces. An empty function means the physics settings in use.
LayerResolver SetLayerResolver(LayerResolver resolver);
// A number from 0 to 31 is the index itself; otherwise the name is looked up.
std::optional<int> ResolveLayer(const std::string& nameOrIndex);

}  // namespace sl
