// Oskel's returning palm: at each strike of the clip, every enemy on the strike's ray is hit,
// not only the first.
#pragma once
#include <vector>

#include "platform/engine.h"
#include "platform/physics_queries.h"
#include "skills/catalogue/palm_mark.h"

namespace sl {

class PlayerController;

class OskelHoiThien : public Component {
  SL_COMPONENT(OskelHoiThien, Component)
 public:
  Ref<GameObject> rayOrigional;
  float atkDamage = 0;
  float rayLength = 1;
  PalmMark mark;  // the last strike, for the drawing

  void Start() override;
  void CastHoiThienAttack(int isStrongAtk);  // 0 light, else strong
  int GetIntDirection() const;               // 1 unturned, -1 turned round

 private:
  std::vector<RaycastHit2D> hits;
  Ref<PlayerController> characterController;
};

// One strike along a ray from origin in the facing direction: every hostile fighter on it
// takes the blow, with its spark and the hit sound; mark records the reach for the drawing.
// Shared by Oskel's strike skills.
void StrikeAlongRay(PlayerController& attacker, const GameObject* origin, int direction,
                    float length, float damage, bool strong, std::vector<RaycastHit2D>& hits,
                    PalmMark& mark);

}  // namespace sl
