/*
 * Grows a beam by scaling its middle part and shifting its centre every frame. Awake measures the
 * unstretched width and pins the origin, Start ties the beam to its caster's skill and passes its
 * side to the segments, and Update lengthens it until it is full or the skill is over. Whichever
 * way the beam is destroyed, OnDisable ends the session.
 */
#include "skills/catalogue/tesval_skill_object.h"

#include <cmath>

#include "platform/collider2d.h"
#include "skills/skill_check.h"
#include "skills/skill_object_tesval.h"

namespace sl {

SL_DEFINE_COMPONENT(TesvalSkillObject) {
  using T = TesvalSkillObject;
  b.Field("currentSize", &T::currentSize)
      .Field("startWidth", &T::startWidth)
      .Field("speed", &T::speed)
      .Field("origionPosition", &T::origionPosition)
      .Field("maxSize", &T::maxSize)
      .Field("tesvalStart", &T::tesvalStart)
      .Field("tesvalMid", &T::tesvalMid)
      .Field("tesvalEnd", &T::tesvalEnd);
  b.CheckValues([](const T& t, std::vector<ClassInfo::ValueFault>& out) {
    if (!(t.speed > 0))
      out.push_back({"speed", "speed is " + ShownNumber(t.speed) +
                                  "; it must be above 0 (the beam would never end)"});
    if (!(t.maxSize > 0)) out.push_back({"maxSize", "maxSize must be above 0"});
  });
}

// The box's own width is multiplied by the world scale, so a size of 2 at scale 1.5 gives 3. The
// absolute value keeps the width positive when the beam is mirrored by a negative scale.
float BeamMiddleWidth(const GameObject& mid) {
  const auto* box = mid.GetComponent<BoxCollider2D>();
  if (!box) return 0;
  return std::abs(box->size.x * mid.transform.lossyScale().x);
}

void TesvalSkillObject::Awake() {
  GameObject* mid = tesvalMid.get();
  if (!mid) return;
  // Both sizes are taken before any Update has scaled the middle, because startWidth is the
  // divisor of the stretch.
  currentSize = startWidth = BeamMiddleWidth(*mid);
  // Kept in the beam's own frame, so it holds wherever the beam is placed after creation.
  if (GameObject* origin = origionPosition.get())
    origin->transform.SetLocalPosition(mid->transform.localPosition());
}

void TesvalSkillObject::Start() {
  SkillObjectMaregal::Start();
  // Remembered separately so that a beam made without a caster skips the session test in Update
  // and grows to its full length.
  hadCaster_ = static_cast<bool>(caster);
  session_ = SkillSession(caster.get());
  for (const Ref<GameObject>& part : {tesvalStart, tesvalMid, tesvalEnd})
    if (GameObject* p = part.get())
      for (auto* segment : p->GetComponents<SkillObjectTesval>()) segment->skillType = skillType;
}

void TesvalSkillObject::Update() {
  // The beam is held from her hands: stunned, knocked out or replaced, it breaks.
  if (hadCaster_ && !session_.Live()) {
    Destroy(gameObject());
    return;
  }
  // Tested before the growth, so the frame that reaches maxSize still shows the beam and the next
  // one removes it.
  if (currentSize >= maxSize) {
    Destroy(gameObject());
    return;
  }
  GameObject* mid = tesvalMid.get();
  const GameObject* origin = origionPosition.get();
  if (!mid || !origin || !(startWidth > 0)) return;
  currentSize += speed * Time::timeScale();
  const Vec3 s = mid->transform.localScale();
  mid->transform.SetLocalScale({currentSize / startWidth, s.y, s.z});
  const Vec3 o = origin->transform.position();
  const float dir = static_cast<float>(GetIntDirection());
  // The centre moves by half the growth, which keeps the back edge still. With startWidth 2,
  // currentSize 6 and the origin at 0, facing right puts the centre at 2, so the middle spans -1
  // to 5 and its back edge is where it began; a facing of -1 puts the centre at -2.
  mid->transform.SetPosition({o.x + (currentSize - startWidth) / (2 * dir), o.y, 0});
  if (GameObject* head = tesvalEnd.get())
    head->transform.SetPosition({o.x + currentSize * dir, head->transform.position().y, 0});
}

void TesvalSkillObject::OnBecameInvisible() { Destroy(gameObject()); }

void TesvalSkillObject::OnDisable() {
  if (!Engine::HasCurrent() || Engine::Current().unloadingScene()) return;
  session_.End();
}

}  // namespace sl
