// A skill object: a piece a skill creates or shows that hurts only the other side. This is
// its side and its exploding flag, which the summoner and the AI's guard read; the rest of
// its behaviour comes with the skill-object work.
#pragma once
#include "fighter/my_game_object.h"
#include "fighter/player_controller.h"

namespace sl {

class SkillObjectMaregal : public MyGameObject {
  SL_COMPONENT(SkillObjectMaregal, MyGameObject)
 public:
  // The caster's side, written by the summoner; the template's value stands otherwise.
  PlayerController::type_object skillType = PlayerController::type_object::PLAYER;
  bool isExplosing = false;  // set once it starts exploding; never cleared
};

}  // namespace sl
