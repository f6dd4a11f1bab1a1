// A skill object: something a fighter's skill creates that flies or stands and hits the
// other side. Only its side and exploding flag for now; the skill-object work gives it its flight
// and hits.
#pragma once
#include "fighter/my_game_object.h"
#include "fighter/player_controller.h"

namespace sl {

class SkillObjectMaregal : public MyGameObject {
  SL_COMPONENT(SkillObjectMaregal, MyGameObject)
 public:
  // The caster's side, written by the summoner; a fighter or skill of another side is hostile.
  PlayerController::type_object skillType = PlayerController::type_object::PLAYER;
  bool isExplosing = false;  // set once it starts exploding; never cleared
};

}  // namespace sl
