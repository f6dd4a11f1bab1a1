/*
 * Moves a skill piece, reacts to what it touches and deals its hits to fighters of another side.
 * Update carries it along its own axes; a trigger contact either starts the explosion or hurts at
 * once, and the cast operations gather colliders by ray or box and strike the hostile fighters
 * among them. Hostility is judged throughout by comparing sides with skillType, so that must be
 * written before the first contact. isExplosing is shared by the contacts, so that a contact
 * starts the explosion only while none is under way.
 */
#include "skills/skill_object_maregal.h"

#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/debug_lines.h"
#include "skills/skill_motion.h"
#include "skills/struck_fighter_effects.h"
#include "sound/maregal_sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObjectMaregal) {
  b.Field("skillType", &SkillObjectMaregal::skillType)
      .Field("damage", &SkillObjectMaregal::damage)
      .Field("moveSpeedX", &SkillObjectMaregal::moveSpeedX)
      .Field("moveSpeedY", &SkillObjectMaregal::moveSpeedY)
      .Field("rayOrighinal", &SkillObjectMaregal::rayOrighinal)
      .Field("rayLength", &SkillObjectMaregal::rayLength)
      .Field("hasExplosionState", &SkillObjectMaregal::hasExplosionState)
      .Field("isStayWhenDissappear", &SkillObjectMaregal::isStayWhenDissappear)
      .Field("isLightSkill", &SkillObjectMaregal::isLightSkill)
      .Field("isAtkWhenOnTriggerEnter", &SkillObjectMaregal::isAtkWhenOnTriggerEnter)
      .Field("isAtkWhenTriggerExit", &SkillObjectMaregal::isAtkWhenTriggerExit)
      .Field("lastHitDamage", &SkillObjectMaregal::lastHitDamage)
      .Field("isExplosing", &SkillObjectMaregal::isExplosing)
      .Field("isAlignCenter", &SkillObjectMaregal::isAlignCenter)
      .Field("hasExplosionSound", &SkillObjectMaregal::hasExplosionSound)
      .Field("caster", &SkillObjectMaregal::caster);
  b.Op("CastAttack", &SkillObjectMaregal::CastAttack)
      .Op("CastAttackByBoxCollider", &SkillObjectMaregal::CastAttackByBoxCollider)
      .Op("CastAttackByBoxColliderNoDamage", &SkillObjectMaregal::CastAttackByBoxColliderNoDamage)
      .Op("CastAttackByBoxColliderCenterSkill",
          &SkillObjectMaregal::CastAttackByBoxColliderCenterSkill)
      .Op("PupetCastAtk", &SkillObjectMaregal::PupetCastAtk)
      .Op("ChangeToExplosion", &SkillObjectMaregal::ChangeToExplosion);
}

void SkillObjectMaregal::Start() { animator = Ref<Animator>(GetComponent<Animator>()); }

void SkillObjectMaregal::Update() {
  const float dt = Time::deltaTime();
  // Speeds are per second: moveSpeedX 6 over a frame of 0.02 s moves the piece 0.12 forward.
  MoveAlongOwnAxes(gameObject()->transform, {moveSpeedX * dt, moveSpeedY * dt});
}

// ---- hostility and facing ----

PlayerController* SkillObjectMaregal::HostileFighter(const Collider2D* other) const {
  // The fighter must sit on the very object that owns the collider; parents are not searched.
  if (!other || !other->gameObject()) return nullptr;
  auto* fighter = other->gameObject()->GetComponent<PlayerController>();
  return fighter && fighter->currentTypeObject != skillType ? fighter : nullptr;
}

bool SkillObjectMaregal::IsEnemy(const Collider2D* other) const {
  return HostileFighter(other) != nullptr;
}

bool SkillObjectMaregal::IsEnemySkill(const Collider2D* other) const {
  if (!other || !other->gameObject()) return false;
  const auto* skill = other->gameObject()->GetComponent<SkillObjectMaregal>();
  // A piece already exploding no longer counts, so it cannot set off others that fly into it.
  return skill && !skill->isExplosing && skill->skillType != skillType;
}

bool SkillObjectMaregal::IsFaceRight() const {
  return gameObject()->transform.eulerAngles().y == 0;
}

int SkillObjectMaregal::GetIntDirection() const { return IsFaceRight() ? 1 : -1; }

void SkillObjectMaregal::TurnVictim(PlayerController& victim) const {
  // The victim is turned to face against the piece's heading: one facing right makes it look left.
  victim.ChangeDirection(IsFaceRight() ? "left" : "right");
}

void SkillObjectMaregal::StrongOrLight(PlayerController& victim, bool strong, float amount) const {
  if (strong)
    victim.GetStrongAttack(amount);
  else
    victim.GetLightAttack(amount);
}

void SkillObjectMaregal::Strike(PlayerController& victim, GameObject* effectOn, bool strong,
                                float amount) const {
  TurnVictim(victim);
  RandomSkillEffect(effectOn);
  StrongOrLight(victim, strong, amount);
}

void SkillObjectMaregal::HitSound() {
  if (MaregalSoundManager* s = MaregalSoundManager::Instance.get()) s->MakeNormalHitSound();
}

void SkillObjectMaregal::BombSound() {
  if (MaregalSoundManager* s = MaregalSoundManager::Instance.get()) s->MakeBombSound();
}

void SkillObjectMaregal::RandomSkillEffect(GameObject* on) {
  if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get()) fx->GenRandomSkillEffect(on);
}

// ---- contacts ----

void SkillObjectMaregal::OnTriggerEnter2D(Collider2D* other) {
  if (PlayerController* f = HostileFighter(other)) {
    HitSound();
    // The contact itself deals no damage on this path: the piece stops and plays its state, and
    // hurting is left to the cast operations. With isAtkWhenOnTriggerEnter on as well, a fighter
    // touched once the explosion has begun falls to the branch below and is hurt directly.
    if (hasExplosionState && !isExplosing) {
      isExplosing = true;
      if (isAlignCenter) {
        // Centres the explosion on the victim's box and takes over its z. A victim without a box
        // leaves the piece where it touched.
        if (const auto* box = f->GetComponent<BoxCollider2D>()) {
          const Vec2 c = box->bounds().center();
          gameObject()->transform.SetPosition({c.x, c.y, f->gameObject()->transform.position().z});
        }
      }
      ChangeToExplosion();
      TurnVictim(*f);
      if (hasExplosionSound) BombSound();
    } else if (isAtkWhenOnTriggerEnter) {
      TurnVictim(*f);
      // Contact hits are strong unless isLightSkill is set.
      StrongOrLight(*f, !isLightSkill, damage);
      RandomSkillEffect(f->gameObject());
    }
    return;
  }
  // Two opposing pieces set each other off. The other one ignores the call when it has no
  // explosion state and flies on, and since this one is now exploding, a second contact cannot
  // start it again.
  if (IsEnemySkill(other) && hasExplosionState && !isExplosing) {
    ChangeToExplosion();
    other->gameObject()->GetComponent<SkillObjectMaregal>()->ChangeToExplosion();
    BombSound();
  }
}

void SkillObjectMaregal::OnTriggerExit2D(Collider2D* other) {
  if (!isAtkWhenTriggerExit) return;
  PlayerController* f = HostileFighter(other);
  if (!f) return;
  HitSound();
  TurnVictim(*f);
  // The parting hit has its own damage and is strong even for a light skill.
  f->GetStrongAttack(lastHitDamage);
  RandomSkillEffect(f->gameObject());
}

void SkillObjectMaregal::OnBecameInvisible() {
  if (!isStayWhenDissappear) Destroy(gameObject());
}

// ---- hits ----

std::vector<RaycastHit2D> SkillObjectMaregal::CastRay() const {
  const GameObject* origin = rayOrighinal.get();
  // Without an origin the cast finds nobody, so the attack passes without effect.
  if (!origin) return {};
  const Vec2 from = origin->transform.position().xy();
  Debug::DrawRay(from, {(IsFaceRight() ? 1.0f : -1.0f) * rayLength, 0}, kHitRayColour, 0.25f);
  // From x 2 with rayLength 3, a piece facing right covers 2 to 5 and one facing left 2 to -1.
  return Physics2D::RaycastAll(from, {IsFaceRight() ? 1.0f : -1.0f, 0}, rayLength);
}

// Only draws where the ray would go; it looks for no hits.
void SkillObjectMaregal::DrawLookOut() const {
  if (const GameObject* origin = rayOrighinal.get())
    Debug::DrawRay(origin->transform.position().xy(),
                   {(IsFaceRight() ? 1.0f : -1.0f) * rayLength, 0}, kDiagnosticGreen);
}

std::vector<Collider2D*> SkillObjectMaregal::CastBox() const {
  const auto* box = GetComponent<BoxCollider2D>();
  if (!box) return {};
  const Bounds2 b = box->bounds();
  // The turn of a left-facing object reads as one degree, as the rotation's y part does.
  return Physics2D::OverlapBoxAll(b.center(), b.size(), IsFaceRight() ? 0.0f : 1.0f);
}

void SkillObjectMaregal::CastAttack(int isStrongAtk) { StrikeRay(isStrongAtk != 0, false); }

void SkillObjectMaregal::CastAttackByBoxCollider(int isStrongAtk) {
  // isLightSkill overrules the clip here: an argument of 1 still gives a light hit. CastAttack and
  // the other box operations go by their argument alone.
  StrikeBox(isStrongAtk != 0 && !isLightSkill, damage);
}

void SkillObjectMaregal::CastAttackByBoxColliderNoDamage(int isStrongAtk) {
  // Runs the whole strike, with the turn, the effect and the attack call, but with an amount of 0.
  StrikeBox(isStrongAtk != 0, 0);
}

// Does not go through StrikeBox, because each victim gets the centred explosion and the bomb sound
// in place of the random effect and the hit sound.
void SkillObjectMaregal::CastAttackByBoxColliderCenterSkill(int isStrongAtk) {
  for (Collider2D* c : CastBox()) {
    PlayerController* f = HostileFighter(c);
    if (!f) continue;
    TurnVictim(*f);
    BombSound();
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
      fx->GenCenterExplosionEffect(f->gameObject());
    StrongOrLight(*f, isStrongAtk != 0, damage);
  }
}

void SkillObjectMaregal::PupetCastAtk(int isStrongAtk) { StrikeRay(isStrongAtk != 0, true); }

void SkillObjectMaregal::StrikeRay(bool strong, bool liftProtections) {
  // Nobody is remembered from one call to the next: a clip that fires the operation three times
  // strikes a fighter still on the ray three times.
  hits = CastRay();
  for (const RaycastHit2D& hit : hits) {
    PlayerController* f = HostileFighter(hit.collider);
    if (!f) continue;
    Strike(*f, hit.gameObject(), strong, damage);
    // Pieces with an explosion state stay silent here, as their contact has already made the hit
    // sound.
    if (!hasExplosionState) HitSound();
    if (!liftProtections) continue;
    // Only later hits find the protections lifted.
    f->isImmortal = false;
    // Lifted after Strike, so this hit still met the victim's protections as they were.
    f->unGetDamageWhileLying = false;
    f->unShockable = false;
  }
}

// The box counterpart of StrikeRay. The amount is passed in so that the harmless variant can share
// it.
void SkillObjectMaregal::StrikeBox(bool strong, float amount) {
  for (Collider2D* c : CastBox()) {
    PlayerController* f = HostileFighter(c);
    if (!f) continue;
    Strike(*f, f->gameObject(), strong, amount);
    if (!hasExplosionState) HitSound();
  }
}

// Does nothing without hasExplosionState, so clips and other pieces may call it on any piece. It
// does not test isExplosing: that guard is the contacts' job, and a repeated call asks for the
// state again.
void SkillObjectMaregal::ChangeToExplosion() {
  if (!hasExplosionState) return;
  isExplosing = true;
  // Stops Update from carrying the explosion along. The old speeds are not kept, so a piece used
  // again needs them set anew.
  moveSpeedX = 0;
  moveSpeedY = 0;
  // A template without an animator, or a variant that never fetched it, skips the state.
  if (Animator* a = animator.get()) a->Play("Explosion");
}

}  // namespace sl
