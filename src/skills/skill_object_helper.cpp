/*
 * Brings further skill pieces into play for the object carrying it, taking each piece from objects
 * and its point from transforms by the same index. A piece placed beforehand gets its caster and
 * side before it is activated, so it never becomes active with its template's side; a copied one
 * gets them as soon as the copy is returned. The caster is found by climbing from the carrier
 * through its parents.
 */
#include "skills/skill_object_helper.h"

#include "fighter/skill_pieces.h"
#include "fighter/skill_time.h"
#include "skills/caster_side.h"
#include "skills/skill_caster.h"
#include "skills/skill_object.h"
#include "skills/skill_object_maregal.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObjectHelper) {
  using H = SkillObjectHelper;
  b.Field("objects", &H::objects);
  b.Field("transforms", &H::transforms);
  b.Op("SumonObject", &H::SumonObject);
  b.Op("SumonDestroyableObject", &H::SumonDestroyableObject);
  b.Op("SumonDumbObject", &H::SumonDumbObject);
  b.Op("ShowObject", &H::ShowObject);
  b.Op("SlowTimeScale", &H::SlowTimeScale);
  b.Op("NormalTimeScale", &H::NormalTimeScale);
}

bool SkillObjectHelper::HasObject(int i) const {
  // The negative test comes before the cast, which would turn -1 into a huge index. An entry that
  // names no object counts as missing.
  return i >= 0 && static_cast<std::size_t>(i) < objects.size() && objects[i];
}

// A template's own side is only a default: the piece fights for this object's side and
// knows the fighter who cast this object.
void SkillObjectHelper::GiveCarrierSide(GameObject* piece) const {
  if (!piece) return;
  // Recorded first, because RecordCaster also writes the caster's current side, which the
  // carrier's own side must then be able to replace.
  if (PlayerController* caster = CarrierCaster()) RecordCaster(*piece, caster);
  // The carrier's side decides, also once its caster is gone.
  if (auto side = SideOf(*gameObject())) GiveSide(*piece, *side);
}

// The nearest skill or fighter decides. A skill object without a recorded caster ends the climb
// with null, even when a fighter stands further up.
PlayerController* SkillObjectHelper::CarrierCaster() const {
  for (const GameObject* o = gameObject(); o; o = o->parent()) {
    if (const auto* skill = o->GetComponent<SkillObjectMaregal>()) return skill->caster.get();
    if (const auto* skill = o->GetComponent<SkillObject>()) return skill->caster.get();
    if (auto* fighter = o->GetComponent<PlayerController>()) return fighter;
  }
  return nullptr;
}

void SkillObjectHelper::SumonObject(int i) {
  if (GameObject* piece = MovePieceToPoint(objects, transforms, i)) {
    GiveCarrierSide(piece);
    piece->SetActive(true);
  }
}

void SkillObjectHelper::SumonDestroyableObject(int i) {
  GiveCarrierSide(CopyPieceAtPoint(objects, transforms, i));
}

void SkillObjectHelper::SumonDumbObject(int i) {
  GiveCarrierSide(CopyPieceAtPoint(objects, transforms, i));
}

void SkillObjectHelper::ShowObject(int i) {
  if (!HasObject(i)) return;
  GiveCarrierSide(objects[i].get());
  objects[i]->SetActive(true);
}

void SkillObjectHelper::SlowTimeScale() { SetSkillTimeScale(0.2f); }
void SkillObjectHelper::NormalTimeScale() { SetSkillTimeScale(1); }

}  // namespace sl
