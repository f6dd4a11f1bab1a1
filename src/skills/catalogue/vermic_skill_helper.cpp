/*
 * GenBug hands the fighter, the bugs template, maxRange and deltaY to SummonOnEnemy, so the
 * summoning itself is done in that shared helper.
 */
#include "skills/catalogue/vermic_skill_helper.h"

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "skills/summon_on_enemy.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(VermicSkillHelper) {
  using V = VermicSkillHelper;
  b.Field("bugs", &V::bugs).Field("maxRange", &V::maxRange).Field("deltaY", &V::deltaY);
  b.Op("GenBug", &V::GenBug);
  b.CheckValues([](const V& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.maxRange < 0) out.push_back({"maxRange", "must be 0 or more"});
  });
}

void VermicSkillHelper::Start() {
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  playerController = Ref<PlayerController>(GetComponent<PlayerController>());
}

void VermicSkillHelper::GenBug() {
  PlayerController* fighter = FirstUse(*this, playerController);
  // Without a fighter or a template the op does nothing, since the call below dereferences both.
  if (!fighter || !bugs) return;
  SummonOnEnemy(*fighter, *bugs, maxRange, deltaY);
}

}  // namespace sl
