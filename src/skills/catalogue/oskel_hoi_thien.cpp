/*
 * Holds the ray strike that Oskel's skills have in common and a component that fires it once per
 * call. StrikeAlongRay starts at the origin object, or at the attacker when there is none, and
 * strikes the hostile fighters found there. The hit list and the mark belong to the caller, so
 * each component keeps its own.
 */
#include "skills/catalogue/oskel_hoi_thien.h"

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "skills/hostile_ray.h"
#include "skills/skill_sounds.h"
#include "skills/skill_strike.h"

namespace sl {

SL_DEFINE_COMPONENT(OskelHoiThien) {
  using O = OskelHoiThien;
  b.Field("rayOrigional", &O::rayOrigional);
  b.Field("atkDamage", &O::atkDamage);
  b.Field("rayLength", &O::rayLength);
  b.Op("CastHoiThienAttack", &O::CastHoiThienAttack);
  b.CheckValues([](const O& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.rayLength < 0) out.push_back({"rayLength", "rayLength must be 0 or more (the reach)"});
  });
}

void StrikeAlongRay(PlayerController& attacker, const GameObject* origin, int direction,
                    float length, float damage, bool strong, std::vector<RaycastHit2D>& hits,
                    PalmMark& mark) {
  const Vec2 from =
      origin ? origin->transform.position().xy() : attacker.gameObject()->transform.position().xy();
  // Recorded before the search, so a blow that meets nobody leaves its mark too.
  mark = {Time::time(), from, direction, length, strong};
  hits = SideRay(from, direction, length);
  for (const Ref<PlayerController>& victim : AllHostile(hits, attacker.currentTypeObject)) {
    // Tested just before each blow, since the reference may be empty by the time its turn comes.
    if (!victim) continue;
    PlaySkillSound(SkillSound::Hit);
    StrikeFighter(attacker, *victim, {damage, strong});
  }
}

void OskelHoiThien::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
}

// Read from this object's own turn about y, not asked of the fighter.
int OskelHoiThien::GetIntDirection() const {
  return gameObject()->transform.eulerAngles().y == 0 ? 1 : -1;
}

void OskelHoiThien::CastHoiThienAttack(int isStrongAtk) {
  if (PlayerController* fighter = FirstUse(*this, characterController))
    StrikeAlongRay(*fighter, rayOrigional.get(), GetIntDirection(), rayLength, atkDamage,
                   isStrongAtk != 0, hits, mark);
}

}  // namespace sl
