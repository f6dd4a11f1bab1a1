/*
 * Keeps a record of what a running skill has done to its caster and victims, so that one call can
 * undo it. Begin names the caster and must come first: Shield and Hide do nothing without one, and
 * LetGoOnceOver does nothing until the hold is active. Freeze and MarkStunned add victims, Release
 * and HandOver take them off early, and LetGo restores whoever is left.
 */
#include "skills/skill_hold.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/rigidbody2d.h"
#include "skills/skill_caster.h"

namespace sl {

namespace {
// Sweeps out references to fighters that no longer exist along with p.
void Drop(std::vector<Ref<PlayerController>>& list, const PlayerController& p) {
  std::erase_if(list, [&](const Ref<PlayerController>& r) { return !r || r.get() == &p; });
}
// Dropping first keeps a fighter in the list once, however often it is added.
void Add(std::vector<Ref<PlayerController>>& list, PlayerController& p) {
  Drop(list, p);
  list.emplace_back(&p);
}
}  // namespace

void SkillHold::Begin(PlayerController& caster) {
  if (active_) LetGo();
  caster_ = Ref<PlayerController>(&caster);
  active_ = true;
}

void SkillHold::Freeze(PlayerController& victim) {
  Add(frozen_, victim);
  victim.ChangeToStaticBody();
}

void SkillHold::Release(PlayerController& victim) {
  Drop(frozen_, victim);
  victim.ChangeToDynamicBody();
}

void SkillHold::MarkStunned(PlayerController& victim) { Add(stunned_, victim); }
void SkillHold::HandOver(PlayerController& victim) { Drop(stunned_, victim); }

void SkillHold::Shield(bool immortal) {
  PlayerController* c = caster_.get();
  if (!c) return;
  shielded_ = true;
  c->unShockable = true;
  if (immortal) {
    immortal_ = true;
    c->isImmortal = true;
  }
}

void SkillHold::Hide() {
  PlayerController* c = caster_.get();
  if (!c) return;
  hidden_ = true;
  c->ChangeToInvisibleLayer();
}

bool SkillHold::LetGoOnceOver() {
  if (!active_) return false;
  const PlayerController* c = caster_.get();
  if (CasterStillFighting(c) && c->IsUsingSkill()) return false;
  LetGo();
  return true;
}

void SkillHold::LetGoAsHolderLeaves() {
  if (!active_ || !Engine::HasCurrent() || Engine::Current().unloadingScene()) return;
  LetGo();
}

void SkillHold::LetGo() {
  active_ = false;
  for (auto& v : frozen_)
    if (PlayerController* p = v.get()) p->ChangeToDynamicBody();
  frozen_.clear();
  for (auto& v : stunned_) {
    PlayerController* p = v.get();
    // One knocked down or out gets up (or not) by its own routine.
    if (p && p->health > 0 && p->IsStun() && !p->unGetDamageWhileLying)
      p->GetStunForTime(p->stunDelay);
  }
  stunned_.clear();
  if (PlayerController* c = caster_.get()) {
    // A flag this hold never set is left as it is.
    if (shielded_) c->unShockable = false;
    if (immortal_) c->isImmortal = false;
    // A caster in mid-jump keeps its layer here.
    if (hidden_ && !c->isJumping) c->ChangeToNormalLayer();
    if (Rigidbody2D* body = c->rig2d.get(); body && body->bodyType != RigidbodyType2D::Dynamic)
      c->ChangeToDynamicBody();
  }
  shielded_ = immortal_ = hidden_ = false;
}

}  // namespace sl
