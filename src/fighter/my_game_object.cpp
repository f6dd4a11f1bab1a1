/*
 * Gives scene objects a remembered scale, showing, hiding and removal, and a facing read from the
 * y rotation: exactly 0 means right, any other angle left. Start records the x and y scale that
 * OnBecameInvisible later writes back. The character base adds health and the lookup of body and
 * animator, and leaves damage and death empty for subclasses.
 */
#include "fighter/my_game_object.h"

#include "platform/animator.h"
#include "platform/rigidbody2d.h"

namespace sl {

SL_DEFINE_COMPONENT(MyGameObject) {
  b.Op("Hide", &MyGameObject::Hide);
  b.Op("Show", &MyGameObject::Show);
  b.Op("Remove", &MyGameObject::Remove);
}

void MyGameObject::Start() { RecordStartLook(); }

void MyGameObject::RecordStartLook() {
  Vec3 s = gameObject()->transform.localScale();
  startScaleX = s.x;
  startScaleY = s.y;
}

void MyGameObject::Hide() { gameObject()->SetActive(false); }

void MyGameObject::OnBecameInvisible() {
  gameObject()->transform.SetLocalScale({startScaleX, startScaleY, 0});
}

void MyGameObject::Show() { gameObject()->SetActive(true); }
void MyGameObject::Remove() { Destroy(gameObject()); }

Vec2 MyGameObject::GetVectorDirection() const {
  return gameObject()->transform.eulerAngles().y == 0 ? Vec2{1, 0} : Vec2{-1, 0};
}

int MyGameObject::GetIntDirection() const {
  return gameObject()->transform.eulerAngles().y == 0 ? 1 : -1;
}

SL_DEFINE_COMPONENT(AbstractCharacterControler) {
  b.Field("health", &AbstractCharacterControler::health);
  b.Op("GetDamage", &AbstractCharacterControler::GetDamage);
  b.Op("Die", &AbstractCharacterControler::Die);
}

// Either reference stays empty when the object lacks that component, so users such as
// PlayerController test it first.
void AbstractCharacterControler::FetchBodyAndAnimator() {
  animator = Ref<Animator>(GetComponent<Animator>());
  rig2d = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
}

void AbstractCharacterControler::GetDamage(float) {}
void AbstractCharacterControler::Die() {}

}  // namespace sl
