// A stage for the fighters' skill helpers: the fighter stage with a match controller's walking
// limits, a skill clip that lasts until a test ends it, the helpers' own clips, and short
// forms to start a skill and read a fighter.
#pragma once
#include <memory>
#include <string>

#include "fighter/fighter_fixture.h"
#include "match/game_controller.h"
#include "platform/animation_clip.h"

namespace sl::test {

class SkillHelperStage : public FighterStage {
 protected:
  static constexpr float kMinX = -8, kMaxX = 8;

  void SetUp() override {
    FighterStage::SetUp();
    auto clips = std::make_shared<AnimatorController>(*FighterClips());
    // A skill that lasts until its helpers (or a test) end it.
    for (auto& clip : clips->clips)
      if (clip.state.rfind("Skill", 0) == 0) clip = ClipBuilder(clip.state, 1).Hold().Build();
    for (const char* state : {"Loop", "Run", "Strike", "RushAtk", "Finish", "Dodge"})
      clips->clips.push_back(ClipBuilder(state, 0.5f).Hold().Build());
    tmpl->GetComponent<Animator>()->SetController(clips);
    controller = engine.CreateObject("GameController")->AddComponent<GameController>();
    controller->minPointX = kMinX;
    controller->maxPointX = kMaxX;
  }

  // In its skill, as a skill button would start it.
  void StartSkill(PlayerController* p) {
    p->skillStatus[0]->canUseSkill = true;
    p->UseSkill(1);
    ASSERT_EQ(p->currentState, State::SKILL);
  }
  Vec3 Where(const PlayerController* p) const { return p->gameObject()->transform.position(); }
  RigidbodyType2D Body(const PlayerController* p) const {
    return p->GetComponent<Rigidbody2D>()->bodyType;
  }
  void Remove(PlayerController* p) {
    Destroy(p->gameObject());
    engine.Tick();
  }

  GameController* controller = nullptr;
};

}  // namespace sl::test
