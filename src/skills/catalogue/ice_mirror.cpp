/*
 * Runs a timed missile thrower tied to its caster's skill. ChangeToLoop checks for an opponent and
 * starts the throwing, Update spawns on a cooldown, and FinishThread stops it and plays the end
 * clip. SetParentObject links the caster through a session: when that session dies the mirror
 * ends, and a mirror destroyed before PlayerAppear ends the session in turn. The ending_ and
 * appeared_ flags make each of those two steps happen once.
 */
#include "skills/catalogue/ice_mirror.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/first_use.h"
#include "skills/caster_side.h"
#include "skills/hostile_ray.h"
#include "skills/skill_caster.h"
#include "skills/skill_object_maregal.h"
#include "sound/maregal_sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(IceMirror) {
  using M = IceMirror;
  b.Field("timeAlive", &M::timeAlive)
      .Field("currentTimeSpawn", &M::currentTimeSpawn)
      .Field("spawnCooldown", &M::spawnCooldown)
      .Field("endName", &M::endName)
      .Field("isLooping", &M::isLooping)
      .Field("spawnPoints", &M::spawnPoints)
      .Field("playerAppearTransform", &M::playerAppearTransform)
      .Field("spawnObject", &M::spawnObject)
      .Field("rayOrigional", &M::rayOrigional)
      .Field("rayLength", &M::rayLength)
      .Field("parentObject", &M::parentObject)
      .Field("delayToDissappear", &M::delayToDissappear);
  b.Op("ChangeToLoop", &M::ChangeToLoop).Op("PlayerAppear", &M::PlayerAppear);
  b.CheckValues([](const M& m, std::vector<ClassInfo::ValueFault>& out) {
    if (m.spawnCooldown <= 0) out.push_back({"spawnCooldown", "must be above 0"});
    if (m.rayLength < 0) out.push_back({"rayLength", "must be 0 or more"});
  });
}

void IceMirror::Start() { animator = Ref<Animator>(GetComponent<Animator>()); }

// Caster and session are set together, because Update ends the mirror when it has a parent but no
// live session.
void IceMirror::SetParentObject(PlayerController* parent) {
  parentObject = Ref<PlayerController>(parent);
  session_ = SkillSession(parent);
}

int IceMirror::GetIntDirection() const {
  return gameObject()->transform.eulerAngles().y == 0 ? 1 : -1;
}

// Without a SkillObjectMaregal there is no side to compare, so the result is null and ChangeToLoop
// ends the mirror as if nobody were ahead.
PlayerController* IceMirror::CastFirstEnemy(float viewLength) const {
  const auto* skill = GetComponent<SkillObjectMaregal>();
  const GameObject* origin = rayOrigional ? rayOrigional.get() : gameObject();
  if (!skill) return nullptr;
  return FirstHostile(SideRay(origin->transform.position().xy(), GetIntDirection(), viewLength),
                      skill->skillType);
}

void IceMirror::PlayEnd() {
  if (ending_) return;
  ending_ = true;
  isLooping = false;
  if (Animator* a = FirstUse(*this, animator)) a->Play(endName);
}

void IceMirror::ChangeToLoop() {
  if (ending_) return;
  if (!CastFirstEnemy(rayLength)) {
    PlayEnd();
    return;
  }
  currentTimeSpawn = spawnCooldown;  // the first missile flies on the next frame
  isLooping = true;
  StartRoutine(FinishThread());
}

Routine IceMirror::FinishThread() {
  co_await Wait(timeAlive);
  isLooping = false;
  co_await Wait(delayToDissappear);
  PlayEnd();
}

void IceMirror::Update() {
  // A caster knocked out of the skill takes the mirror with it.
  if (parentObject || session_.Fighter()) {
    // A mirror that was given no caster skips this check and runs on its timers alone.
    if (!session_.Live() && !ending_) PlayEnd();
  }
  if (!isLooping) return;
  currentTimeSpawn += Time::deltaTime();
  if (currentTimeSpawn >= spawnCooldown) {
    SpawnGlassen();
    // Reset to zero, not reduced by the cooldown, so overshoot is dropped: with a cooldown of 1
    // and 0.4 s frames, a missile flies every 1.2 s.
    currentTimeSpawn = 0;
  }
}

void IceMirror::SpawnGlassen() {
  if (MaregalSoundManager* s = MaregalSoundManager::Instance.get()) s->MakeThrowSound();
  if (spawnPoints.empty() || !spawnObject) return;
  // The index advances before use, so three points are used in the order 1, 2, 0. An empty slot
  // still uses up its turn and throws nothing.
  currentIndexSpawn += 1;
  if (currentIndexSpawn >= static_cast<int>(spawnPoints.size())) currentIndexSpawn = 0;
  const GameObject* point = spawnPoints[currentIndexSpawn].get();
  if (!point) return;
  GameObject* missile = Engine::Current().Instantiate(*spawnObject, point->transform.position(),
                                                      point->transform.eulerAngles());
  // The missile takes its caster and side from the mirror, so that it can tell friend from foe.
  if (const auto* skill = GetComponent<SkillObjectMaregal>()) {
    RecordCaster(*missile, parentObject.get());
    GiveSide(*missile, skill->skillType);
  }
}

void IceMirror::PlayerAppear() {
  if (!session_.Live() || appeared_) return;
  // Also tells OnDestroy that the caster is out, so the mirror's removal no longer ends the skill.
  appeared_ = true;
  PlayerController* caster = session_.Fighter();
  // With no appearance point set, the caster reappears where it already stands.
  if (playerAppearTransform) {
    const Vec3 at = playerAppearTransform->transform.position();
    caster->gameObject()->transform.SetPosition({at.x, at.y, 0});
  }
  if (Animator* a = caster->animator.get()) a->Play("GlassenAppear");
}

void IceMirror::OnDestroy() {
  if (appeared_ || !Engine::HasCurrent() || Engine::Current().unloadingScene()) return;
  // Gone before it brought its caster out: the caster's skill ends here.
  session_.End();
}

}  // namespace sl
