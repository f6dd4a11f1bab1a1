/*
 * Places one of several template objects, chosen by index, by passing it to SummonOnEnemy with the
 * fighter, the reach and the height offset. Start stores the fighter, and FirstUse covers a call
 * that arrives before that.
 */
#include "skills/catalogue/flauren_sumon_helper.h"

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "platform/log.h"
#include "skills/summon_on_enemy.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(FlaurenSumonHelper) {
  using F = FlaurenSumonHelper;
  b.Field("sumonObjects", &F::sumonObjects)
      .Field("maxRange", &F::maxRange)
      .Field("deltaY", &F::deltaY);
  b.Op("SumonFlaurenObject", &F::SumonFlaurenObject);
  b.CheckValues([](const F& f, std::vector<ClassInfo::ValueFault>& out) {
    if (f.maxRange < 0) out.push_back({"maxRange", "must be 0 or more"});
  });
}

void FlaurenSumonHelper::Start() {
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  playerController = Ref<PlayerController>(GetComponent<PlayerController>());
}

void FlaurenSumonHelper::SumonFlaurenObject(int i) {
  PlayerController* fighter = FirstUse(*this, playerController);
  if (!fighter) return;
  // Indices count from 0, so three pieces accept 0 to 2. An empty slot is treated like an index
  // out of range: a warning is logged and nothing is summoned.
  if (i < 0 || i >= static_cast<int>(sumonObjects.size()) || !sumonObjects[i]) {
    Log::Warn("SumonFlaurenObject: no piece " + std::to_string(i) + " among " +
              std::to_string(sumonObjects.size()));
    return;
  }
  SummonOnEnemy(*fighter, *sumonObjects[i], maxRange, deltaY);
}

}  // namespace sl
