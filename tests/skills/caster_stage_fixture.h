// A stage for catalogue skills that make pieces from the game's own templates: the skill
// object stage (game data, effects, sounds, camera) with a match controller's walking limits
// and fighter clips whose skills last until the skill (or a test) ends them.
#pragma once
#include <memory>
#include <string>

#include "match/game_controller.h"
#include "platform/animation_clip.h"
#include "skill_object_fixture.h"

namespace sl::test {

class CasterStage : public SkillStage {
 protected:
  static constexpr float kMinX = -8, kMaxX = 8;

  void SetUp() override {
    SkillStage::SetUp();
    auto clips = std::make_shared<AnimatorController>(*FighterClips());
    for (auto& clip : clips->clips)
      if (clip.state.rfind("Skill", 0) == 0) clip = ClipBuilder(clip.state, 1).Hold().Build();
    for (const char* state : {"Grab", "Lift", "Final"})
      clips->clips.push_back(ClipBuilder(state, 0.5f).Hold().Build());
    tmpl->GetComponent<Animator>()->SetController(clips);
    controller = engine.CreateObject("GameController")->AddComponent<GameController>();
    controller->minPointX = kMinX;
    controller->maxPointX = kMaxX;
  }
  void StartSkill(PlayerController* p) {
    p->skillStatus[0]->canUseSkill = true;
    p->UseSkill(1);
    ASSERT_EQ(p->currentState, State::SKILL);
  }
  static Vec3 Where(const PlayerController* p) { return p->gameObject()->transform.position(); }
  static RigidbodyType2D Body(const PlayerController* p) {
    return p->GetComponent<Rigidbody2D>()->bodyType;
  }
  void Remove(GameObject* o) {
    Destroy(o);
    engine.Tick();
  }

  GameController* controller = nullptr;
};

}  // namespace sl::test
