/*
 * A charge is switched on by EnableFastMove and then driven by Update, which moves the fighter,
 * casts a ray from the new position and rams what it finds. movingSpeed is the shared state: it
 * starts at fastMoveSpeed and turns negative on a ram, so the same movement line also does the
 * recoil. struck_ remembers what was rammed until the next EnableFastMove empties it.
 */
#include "skills/catalogue/gumra_fast_move_atk.h"

#include <algorithm>

#include "fighter/player_controller.h"
#include "platform/collider2d.h"
#include "skills/effect_helper.h"
#include "skills/hostile_ray.h"
#include "skills/skill_strike.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(GumraFastMoveAtk) {
  using G = GumraFastMoveAtk;
  b.Field("fastMoveSpeed", &G::fastMoveSpeed)
      .Field("movingSpeed", &G::movingSpeed)
      .Field("rayLength", &G::rayLength)
      .Field("atkDamage", &G::atkDamage)
      .Field("isMoving", &G::isMoving)
      .Field("rayOrigion", &G::rayOrigion)
      .Field("recoilSpeed", &G::recoilSpeed)
      .Field("hitXForce", &G::hitXForce)
      .Field("hitYForce", &G::hitYForce);
  b.Op("EnableFastMove", &G::EnableFastMove);
  b.CheckValues([](const G& g, std::vector<ClassInfo::ValueFault>& out) {
    if (g.rayLength < 0) out.push_back({"rayLength", "must be 0 or more"});
    if (g.recoilSpeed < 0) out.push_back({"recoilSpeed", "must be 0 or more"});
  });
}

// A fighter that has already left its skill cannot start a charge. Emptying struck_ lets a new
// charge ram the victims of the last one again.
void GumraFastMoveAtk::EnableFastMove() {
  auto* fighter = GetComponent<PlayerController>();
  if (fighter && !fighter->IsUsingSkill()) return;
  isMoving = true;
  movingSpeed = fastMoveSpeed;
  struck_.clear();
}

bool GumraFastMoveAtk::IsOwn(const GameObject* obj) const {
  // Walks up the parents, so a collider on any nested child counts as his own.
  for (; obj; obj = obj->parent())
    if (obj == gameObject()) return true;
  return false;
}

bool GumraFastMoveAtk::Struck(const GameObject* obj) const {
  return std::find(struck_.begin(), struck_.end(), obj) != struck_.end();
}

void GumraFastMoveAtk::Update() {
  if (!isMoving) return;
  auto* fighter = GetComponent<PlayerController>();
  // Stunned, knocked out or handed over mid-charge: the charge stops where it is.
  if (!fighter || !fighter->IsUsingSkill() || fighter->health <= 0) {
    isMoving = false;
    return;
  }
  const int facing = fighter->GetIntDirection();
  Transform& t = gameObject()->transform;
  Vec3 p = t.position();
  // Facing left at speed 10 with a 0.02 s frame moves x by -0.2; after a ram with recoilSpeed 4
  // the same line gives +0.08.
  p.x += static_cast<float>(facing) * movingSpeed * Time::deltaTime();
  const PlayerController::StageSpan stage = fighter->StageLimits();
  // Limits both the charge and the recoil to the stage.
  p.x = std::clamp(p.x, stage.minX, stage.maxX);
  t.SetPosition(p);

  const Vec2 from = rayOrigion ? rayOrigion->transform.position().xy() : p.xy();
  hits = SideRay(from, facing, rayLength);
  const bool ofEnemy = fighter->currentTypeObject == PlayerController::type_object::ENEMY;
  const char* victimTag = ofEnemy ? "Player" : "Enemy";
  for (const RaycastHit2D& hit : hits) {
    GameObject* obj = hit.gameObject();
    // His own box lies on the ray's start: never himself, nor anything he carries.
    if (!obj || IsOwn(obj) || Struck(obj)) continue;
    Ref<PlayerController> victim(obj->GetComponent<PlayerController>());
    // Judged by side and health, apart from the tag test below; an object that passes both gets
    // the message and the blow.
    const bool hostileFighter =
        victim && victim->currentTypeObject != fighter->currentTypeObject && victim->health > 0;
    const bool taggedFoe = obj->CompareTag(victimTag);
    if (!hostileFighter && !taggedFoe) continue;
    // Recorded before any damage is dealt, so an object still on the ray next frame is skipped.
    struck_.push_back(obj);
    if (EffectHelper* fx = EffectHelper::instance.get()) fx->GenExplosionEffect(5, ofEnemy);
    if (SoundManager* s = SoundManager::Instance.get()) s->HitSound();
    if (taggedFoe) obj->SendMessage("GetDamage", atkDamage);
    // The victim is tested again because the message above runs other code, which may have removed
    // it.
    if (hostileFighter && victim)
      StrikeFighter(*fighter, *victim, {atkDamage, true, true, hitXForce, hitYForce});
    // Takes effect from the next frame; the rest of this ray's hits are still rammed, and further
    // rams set the same speed.
    movingSpeed = -recoilSpeed;
  }
}

}  // namespace sl
