/*
 * Turns a layer name or index from data into an index, through one process-wide resolver that
 * SetLayerResolver swaps.
 */
#include "platform/data/layers.h"

#include <utility>

#include "platform/data/value_parse.h"
#include "platform/layers.h"

namespace sl {

namespace {
LayerResolver& Resolver() {
  static LayerResolver r;
  return r;
}
}  // namespace

LayerResolver SetLayerResolver(LayerResolver resolver) {
  return std::exchange(Resolver(), std::move(resolver));
}

std::optional<int> ResolveLayer(const std::string& nameOrIndex) {
  if (auto i = ParseInt(nameOrIndex)) {
    if (*i >= 0 && *i < kMaxLayers) return *i;
    // A number outside the range fails here and is not tried as a name.
    return std::nullopt;
  }
  if (Resolver()) return Resolver()(nameOrIndex);
  int layer = NameToLayer(nameOrIndex);
  return layer >= 0 ? std::optional<int>(layer) : std::nullopt;
}

}  // namespace sl
