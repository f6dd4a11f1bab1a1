// Gumra's charge: from EnableFastMove until his clip clears isMoving he barrels forward and
// rams what stands on his ray. A hostile fighter takes one knock-back blow per charge; a
// piece tagged for the other side ("Enemy" for his side's player, "Player" for an opponent
// Gumra) is also told "GetDamage". On the first ram he recoils backwards.
#pragma once
#include <vector>

#include "platform/engine.h"
#include "platform/physics_queries.h"

namespace sl {

class PlayerController;

class GumraFastMoveAtk : public Component {
  SL_COMPONENT(GumraFastMoveAtk, Component)
 public:
  float fastMoveSpeed = 0;
  float movingSpeed = 0;
  float rayLength = 0;
  float atkDamage = 0;
  bool isMoving = false;
  Ref<GameObject> rayOrigion;
  float recoilSpeed = 4;  // backwards, once something is rammed
  float hitXForce = 0;    // the blow throws the victim back (away from him) and up
  float hitYForce = 0;

  void EnableFastMove();
  void Update() override;

 private:
  std::vector<RaycastHit2D> hits;
  std::vector<const GameObject*> struck_;  // this charge's victims, rammed once each
  bool IsOwn(const GameObject* obj) const;
  bool Struck(const GameObject* obj) const;
};

}  // namespace sl
