// The phantom's sense for incoming skills: a trigger area on a child of the opponent (on a
// layer that rays and boxes ignore) that asks it to teleport when one of the player's skill
// pieces enters, at most once per MAX_COOLDOWN seconds.
#pragma once
#include "platform/engine.h"

namespace sl {

class Collider2D;
class TeleportEnemy;

class DetectorScript : public Component {
  SL_COMPONENT(DetectorScript, Component)
 public:
  float MAX_COOLDOWN = 3;
  Ref<TeleportEnemy> enemy;  // the opponent that escapes
  bool hasTeleport = false;  // an escape is on cooldown
  float cooldown = 0;

  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  // A "Skill"-tagged piece whose summoner made it the player's, of either family of skill
  // pieces; a "Skill" object with no skill script says nothing and is passed by.
  static bool IsPlayerSkill(const GameObject& obj);
};

}  // namespace sl
