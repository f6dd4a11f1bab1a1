// A headless stage for AI tests: the fighter stage with a target finder on every fighter,
// per-fighter reaches, and a tuning catalogue of known values that the AI reads on its first
// frame from a temporary assets folder.
#pragma once
#include <filesystem>
#include <string>

#include "ai/ai.h"
#include "ai/ai_info.h"
#include "ai/defend_ai.h"
#include "ai/find_target.h"
#include "fighter/fighter_fixture.h"
#include "platform/resources.h"
#include "support/saved_world.h"

namespace sl::test {

using Behaviour = AI::type_behaviour;

// Quick, jump-free and with a fixed run-away distance, so that only the draws a test is
// about decide anything.
inline AIInfo PinnedTuning() {
  AIInfo t;
  t.atkViewLength = 1.2f;
  t.idleCooldown = 1;
  t.delaySwitchDirectionAttack = 0.5f;
  t.delayChangeBehaviourAfterRunaway = 1;
  t.delaySwitchDirectionSkill = 0.5f;
  t.timeAfterSkill = 0.5f;
  t.maxTimeChangeDirection = 3;
  t.dangerDistance = 3;
  t.percentJump = 1;
  t.minX = -9;
  t.maxX = 9;
  t.jumpbackDistance = 1;
  t.percentUseSKillIfAvailable = 0.5f;
  t.minDangerDistance = 3;
  t.maxDangerDistance = 3;
  t.chargeSpeed = 3;
  t.enemyChargeSpeed = 2;
  return t;
}

// The fighter's clips, with a jump attack that refuses the next one until the fighter
// lands: an AI asks for an attack every frame while its target is in view, and a held jump
// attack clip asked for again would keep the body static, the fighter hanging in the air.
inline std::shared_ptr<const AnimatorController> AiFighterClips() {
  auto c = std::make_shared<AnimatorController>(*FighterClips());
  for (AnimationClip& clip : c->clips)
    if (clip.state == "JumpAttack")
      clip = ClipBuilder("JumpAttack", 0.3f)
                 .Hold()
                 .Flag(0, "isJumpingAtk", true)
                 .Event(0.1f, "CastAttack", 0)
                 .Event(0.3f, "ChangeToDynamicBody")
                 .Build();
  return c;
}

class AiStage : public FighterStage {
 protected:
  void SetUp() override {
    FighterStage::SetUp();
    ASSERT_FALSE(assets.path().empty()) << "no temporary folder";
    std::filesystem::copy_file(shipped + "/physics.xml", assets / "physics.xml");
    Resources::SetRoot(assets.path());
    WriteTuning(PinnedTuning());

    auto* ai = tmpl->GetComponent<AI>();
    ai->skillViewsLength = {3, 5, 8};
    ai->skillWaitPlayerIdle = {0, 0, 1};
    ai->periodTimeInRunaway = 1;
    ai->defendViewLength = 3;
    auto* guard = tmpl->GetComponent<DefendAI>();
    guard->percentDefend = 0;
    guard->defendLength = 3;
    guard->timeDefend = 1000;  // the opening return to idle stays out of the way
    tmpl->GetComponent<Animator>()->SetController(AiFighterClips());
    auto* finder = tmpl->AddComponent<FindTarget>();
    finder->findTargetLength = 12;
    finder->timeSwitchDirectionFindTarget = 1;
    // Slots recover on their own; here a skill is ready only when a test readies it.
    for (SkillStatus* slot : tmpl->GetComponents<SkillStatus>()) slot->MAX_COOLDOWN = 1e6f;
  }
  void TearDown() override { Resources::SetRoot(shipped); }

  // Both catalogues, so that the kind of match only matters where a test says so.
  void WriteTuning(const AIInfo& tuning, const AIInfo* team = nullptr) {
    AiInfoContainer solo{tuning}, teamed{team ? *team : tuning};
    std::filesystem::create_directories(assets / "catalogues");
    ASSERT_TRUE(solo.Save(assets / "catalogues/characterInfo.xml"));
    ASSERT_TRUE(teamed.Save(assets / "catalogues/characterInfo_Team.xml"));
  }

  // Switches the fighter's AI on as the spawner does; its first frame comes with the next tick.
  AI* Steer(PlayerController* p) {
    AI* ai = p->GetComponent<AI>();
    ai->SetEnabled(true);
    return ai;
  }

  // An opponent steered by the AI and a target that only stands, both settled on the ground.
  // The AI's first frame has not run yet.
  struct Pair {
    PlayerController* fighter;
    AI* ai;
    PlayerController* target;
  };
  Pair Duel(float aiX, bool aiFacesLeft, float targetX) {
    PlayerController* fighter = Spawn(Side::ENEMY, aiX, aiFacesLeft);
    PlayerController* target = Spawn(Side::PLAYER, targetX);
    Settle();
    return {fighter, Steer(fighter), target};
  }

  static float X(const PlayerController* p) { return p->gameObject()->transform.position().x; }
  static bool FacesRight(const PlayerController* p) { return p->GetIntDirection() == 1; }
  static void Ready(PlayerController* p, int slot, bool ready = true) {
    p->skillStatus[slot - 1]->canUseSkill = ready;
  }
  // Ticks until the behaviour differs from `from`; the number of ticks, or -1 past `limit`.
  int TicksUntilLeaves(AI* ai, Behaviour from, int limit = 600) {
    for (int t = 1; t <= limit; ++t) {
      engine.Tick();
      if (ai->current_behaviour != from) return t;
    }
    return -1;
  }

  TempFolder assets;
  const std::string shipped = Resources::Root();
};

}  // namespace sl::test
