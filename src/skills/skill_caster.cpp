/*
 * Stamps a caster and its side on the skill components of a piece's object tree, and searches the
 * engine's live fighters for a target or for a side's lead. The searches and the check on a
 * recorded caster share one test of who is living: health above 0 and active in the hierarchy.
 * Both searches return null when no engine is current, so callers must expect null even for a side
 * that has fighters.
 */
#include "skills/skill_caster.h"

#include <limits>

#include "skills/skill_object.h"
#include "skills/skill_object_dont_destroy.h"
#include "skills/skill_object_maregal.h"

namespace sl {

namespace {

void RecordIn(GameObject& obj, PlayerController& caster) {
  for (auto* skill : obj.GetComponents<SkillObjectMaregal>()) {
    skill->skillType = caster.currentTypeObject;
    skill->caster = Ref<PlayerController>(&caster);
  }
  const bool ofEnemy = caster.currentTypeObject == PlayerController::type_object::ENEMY;
  for (auto* skill : obj.GetComponents<SkillObject>()) {
    skill->isSkillOfEnemy = ofEnemy;
    skill->caster = Ref<PlayerController>(&caster);
  }
  // Zones are given only the side here, not the caster.
  for (auto* zone : obj.GetComponents<SkillObjectDontDestroy>()) zone->isSkillOfEnemy = ofEnemy;
  // Every level below is overwritten with the same caster, so a nested piece cannot keep a side of
  // its own.
  for (auto& child : obj.children()) RecordIn(*child, caster);
}

bool Living(const PlayerController& f) {
  return f.health > 0 && f.gameObject()->activeInHierarchy();
}

}  // namespace

bool CasterStillFighting(const PlayerController* caster) { return caster && Living(*caster); }

void RecordCaster(GameObject& piece, PlayerController* caster) {
  if (caster) RecordIn(piece, *caster);
}

PlayerController* NearestLivingHostile(Vec2 from, PlayerController::type_object side) {
  return NearestLivingHostileAhead(from, 0, side);
}

PlayerController* NearestLivingHostileAhead(Vec2 from, int direction,
                                            PlayerController::type_object side) {
  if (!Engine::HasCurrent()) return nullptr;
  PlayerController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  Engine::Current().ForEachLiveOf<PlayerController>([&](PlayerController& fighter) {
    PlayerController* f = &fighter;
    if (f->currentTypeObject == side || !Living(*f)) return;
    const Vec2 at = f->gameObject()->transform.position().xy();
    // With from.x 5 and direction 1, a fighter at x 3 gives -2 and is skipped, while direction -1
    // gives 2 and keeps it. One at exactly the same x gives 0 and counts as ahead both ways.
    if (direction != 0 && (at.x - from.x) * static_cast<float>(direction) < 0) return;
    const float d = Vec2::Distance(from, at);
    if (d < bestDistance) best = f, bestDistance = d;  // ties keep the earlier fighter
  });
  return best;
}

PlayerController* LeadLivingFighter(PlayerController::type_object side) {
  if (!Engine::HasCurrent()) return nullptr;
  PlayerController* lead = nullptr;
  // Live components run in creation order: the first one found was placed first.
  Engine::Current().ForEachLiveOf<PlayerController>([&](PlayerController& fighter) {
    PlayerController* f = &fighter;
    if (!lead && f->currentTypeObject == side && Living(*f)) lead = f;
  });
  return lead;
}

}  // namespace sl
