/*
 * Puts a game object on a physics layer chosen by name, looking the number up on each call so
 * callers handle names alone; a null object is ignored.
 */
#include "fighter/layer_collision_controller.h"

#include "platform/object.h"
#include "platform/physics.h"

namespace sl {

const std::string LayerCollisionController::normalLayerNamePlayer = "Player";
const std::string LayerCollisionController::normalLayerNameEnemy = "Enemy";
const std::string LayerCollisionController::invisibleLayerName = "PlayerUsingSkill";
const std::string LayerCollisionController::teleportName = "Teleport";

void LayerCollisionController::ChangeLayer(GameObject* obj, const std::string& layerName) {
  if (obj) obj->SetLayer(NameToLayer(layerName));
}

}  // namespace sl
