// Oskel's sixty-four palms: when an enemy stands on the strike's ray he plants his feet,
// shielded from knock-downs, and strikes every enemy on it at a fixed pace for the skill's
// time, then finishes; with nobody there the skill goes straight to its finish.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics_queries.h"
#include "skills/catalogue/palm_mark.h"
#include "skills/skill_hold.h"

namespace sl {

class PlayerController;

class Oskel64Combo : public Component {
  SL_COMPONENT(Oskel64Combo, Component)
 public:
  bool isLooping = false;
  Ref<GameObject> rayOrigional;
  float atkDamage = 0;
  float rayLength = 1;
  float castAtkDelay = 0.1f;
  std::string loopName;
  std::string endName;
  float skillTime = 1;
  PalmMark mark;  // the last strike (or the reach tried in vain), for the drawing

  void Start() override;
  void Update() override;
  void OnDisable() override;  // taken off the stage mid-hold: let go
  void ChangeToloop();
  void CastSkillAttack(int isStrongAtk);
  Routine FinishThread();
  int GetIntDirection() const;  // 1 unturned, -1 turned round

 private:
  void Play(const std::string& state);
  float currentTime = 0;
  std::vector<RaycastHit2D> hits;
  Ref<PlayerController> characterController;
  SkillHold hold_;
};

}  // namespace sl
