// Ties the physics settings into data loading: layer names in templates and scenes resolve
// through the layer table, and --check-assets checks the settings file first.
#include <optional>

#include "platform/data/asset_check.h"
#include "platform/data/layers.h"
#include "platform/layers.h"

namespace sl {
namespace {

const bool kInstalled = [] {
  SetLayerResolver([](const std::string& name) -> std::optional<int> {
    int layer = NameToLayer(name);
    if (layer < 0) return std::nullopt;
    return layer;
  });
  // Before templates and scenes, so their layer names are checked against this folder's table.
  RegisterAssetChecker(
      {"physics"},
      [](AssetCheckContext&, const std::vector<AssetFile>& files,
         std::vector<std::string>& problems) {
        if (files.size() > 1) {
          problems.push_back(files[1].src->path +
                             ": a second physics settings file (the first is " +
                             files[0].src->path + ")");
        }
        for (const AssetFile& f : files) {
          PhysicsSettings settings;
          std::string error;
          if (!ParsePhysicsSettings(f.src->text, f.src->path, settings, error)) {
            problems.push_back(error);
          } else if (&f == &files.front()) {
            SetPhysicsSettings(settings);
          }
        }
      },
      -10);
  return true;
}();

}  // namespace
}  // namespace sl
