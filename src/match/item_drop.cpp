/*
 * Moves an object in a straight line towards a point fixed at Start, until its timed destruction.
 */
#include "match/item_drop.h"

namespace sl {

SL_DEFINE_COMPONENT(ItemDrop) {
  b.Field("moveSpeed", &ItemDrop::moveSpeed);
  b.Field("targetPoin", &ItemDrop::targetPoin);
}

void ItemDrop::Start() {
  Destroy(gameObject(), kLifetime);
  targetPoin = gameObject()->transform.position() + Vec3(0, kRise, 0);
}

void ItemDrop::Update() {
  Transform& t = gameObject()->transform;
  Vec3 here = t.position();
  Vec3 towards = targetPoin - here;
  float distance = Vec3::Distance(targetPoin, here);
  float step = moveSpeed * Time::deltaTime();
  // Landing exactly on the target prevents overshoot and a division by zero distance.
  if (distance <= step) {
    t.SetPosition(targetPoin);
    return;
  }
  t.SetPosition(here + towards * (step / distance));
}

}  // namespace sl
