// The physics layer names a fighter moves between, and the one call that switches them.
#pragma once
#include <string>

namespace sl {
class GameObject;

class LayerCollisionController {
 public:
  static const std::string normalLayerNamePlayer;
  static const std::string normalLayerNameEnemy;
  static const std::string invisibleLayerName;
  static const std::string teleportName;
  static void ChangeLayer(GameObject* obj, const std::string& layerName);
};

}  // namespace sl
