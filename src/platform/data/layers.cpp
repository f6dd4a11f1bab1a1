#include "platform/data/layers.h"

#include "platform/data/value_parse.h"

namespace sl {

namespace {
LayerResolver& Resolver() {
  static LayerResolver r;
  return r;
}
}  // namespace

const std::vector<std::string>& DefaultLayerNames() {
  static const std::vector<std::string> names = {
      "Default",          "IgnoreRaycast", "Player", "Enemy",
      "PlayerUsingSkill", "Teleport",      "Ground", "UI"};
  return names;
}

void SetLayerResolver(LayerResolver resolver) { Resolver() = std::move(resolver); }

std::optional<int> ResolveLayer(const std::string& nameOrIndex) {
  if (auto i = ParseInt(nameOrIndex)) {
    if (*i >= 0 && *i < 32) return *i;
    return std::nullopt;
  }
  if (Resolver()) return Resolver()(nameOrIndex);
  const auto& names = DefaultLayerNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == nameOrIndex) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace sl
