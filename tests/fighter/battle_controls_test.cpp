// The controls and HUD inside the battle scene: the ready announcement opens the buttons,
// the bars and the verdict sign start as they should, and a recorded touch session plays
// a short fight.
#include "fighter/hud_bars.h"
#include "fighter/input_controller.h"
#include "fighter/result_text.h"
#include "fighter/skill_control_group.h"
#include "fighter/touch_controls_visibility.h"
#include "match/battle_harness.h"
#include "platform/input_file.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "skills/catalogue/teleport_script.h"

namespace sl::test {
namespace {

using FighterState = PlayerController::type_state;

class BattleControlsTest : public BattleHarness {
 protected:
  InputController* Controls() { return InputController::instance.get(); }
  template <class Bar>
  float BarValue() {
    return Bar::instance->slider->Value();
  }
  // A fresh engine with the developer setting, on the same store.
  void OpenWithDeveloperSetting() { Open(kSeed, true); }
  // Only queues the event. The controls react on the next tick, so callers run one before
  // checking.
  void TouchAt(int finger, Vec2 p, bool down) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    engine->input().Push(down ? InputEvent::TouchDown(finger, x, y)
                              : InputEvent::TouchUp(finger, x, y));
  }
};

// Without the setting K, L and Q change nothing. With it, K and L take 5 health each, so the loss
// is 5 and then 10, and Q adds 5000 coins, turning 10 into 5010.
TEST_F(BattleControlsTest, SelfHitsAndTheCoinGiftNeedTheDeveloperSetting) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "developer" : "player");
    if (dev) OpenWithDeveloperSetting();
    // Both passes share one store, so the coins are set again before each match.
    store->SetInt("Coin", 10);
    Solo(0, 1);
    const float full = Player(0)->maxHealth;
    Seconds(1);
    Key("K");
    Ticks(1);
    EXPECT_FLOAT_EQ(Player(0)->health, dev ? full - 5 : full);
    Seconds(1);
    Key("L");
    Ticks(1);
    EXPECT_FLOAT_EQ(Player(0)->health, dev ? full - 10 : full);
    Key("Q");
    Ticks(1);
    EXPECT_EQ(store->GetInt("Coin"), dev ? 5010 : 10);
  }
}

TEST_F(BattleControlsTest, APlayersOwnLayoutMovesTheButtonItPresses) {
  // The layout must be in the store before the battle is built, because the button is checked
  // right after Solo with no tick between. The alpha is stored as a percentage: 90 gives 0.9.
  store->SetInt("ui.jump.x", -640);
  store->SetInt("ui.jump.y", 400);
  store->SetInt("ui.jump.alpha", 90);
  Solo(0, 1);
  GameObject* jump = scene().Find("Canvas/Controls/Jump");
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->GetComponent<RectTransform>()->anchoredPosition, (Vec3{-640, 400, 0}));
  EXPECT_FLOAT_EQ(jump->GetComponent<Image>()->alpha, 0.9f);
  // Jump is ignored until the ready announcement has passed, which happens between 1.4 and 1.6
  // seconds into the battle.
  Seconds(1.6);
  ASSERT_TRUE(Controls()->hasStart);
  TouchAt(0, {640, 400}, true);  // the canvas's bottom-right corner anchors it
  Ticks(1);
  EXPECT_TRUE(Player(0)->isJumping);
  TouchAt(0, {640, 400}, false);
  Ticks(1);
}

TEST_F(BattleControlsTest, TheReadyAnnouncementOpensTheButtonsAndTheHudStartsFull) {
  Solo(0, 1);
  ASSERT_NE(Controls(), nullptr);
  EXPECT_EQ(Controls()->player.get(), Player(0));
  EXPECT_TRUE(Shown("Canvas/Hud/ReadyText"));
  EXPECT_FALSE(Shown("Canvas/Hud/ResultTextControler/ResultSign"));
  EXPECT_FLOAT_EQ(BarValue<PlayerHealthBar>(), 1);
  EXPECT_FLOAT_EQ(BarValue<PlayerDefendBar>(), 0.9f);
  // The first skill is ready from the start; the others start recovering.
  const auto& overlays = SkillControlGroup::instance->overlayBtn;
  ASSERT_EQ(overlays.size(), 3u);
  EXPECT_FLOAT_EQ(overlays[0]->fillAmount, 0);
  for (std::size_t k = 1; k < overlays.size(); ++k) EXPECT_GT(overlays[k]->fillAmount, 0.95f);

  // The two waits bracket the opening: still shut at 1.4 seconds, open at 1.6. The enemy's AI
  // wakes in the same span, so neither side can act early.
  Seconds(1.4);
  EXPECT_FALSE(Controls()->hasStart);
  EXPECT_FALSE(Enemy(0)->GetComponent<AI>()->enabled());
  Seconds(0.2);
  EXPECT_TRUE(Controls()->hasStart);
  EXPECT_TRUE(Enemy(0)->GetComponent<AI>()->enabled());
  EXPECT_FALSE(Shown("Canvas/Hud/ReadyText"));

  ResultTextControler::instance->ShowInfoText(TypeText::TYPE_DEFEND);
  EXPECT_TRUE(Shown("Canvas/Hud/ResultTextControler/ResultSign"));
  Player(0)->GetLightAttack(30);
  // The bar shows the share of health left, and follows the hit without a tick. With a maxHealth
  // of 100, a hit of 30 would leave it at 0.7.
  EXPECT_FLOAT_EQ(BarValue<PlayerHealthBar>(), 1 - 30 / Player(0)->maxHealth);
}

// Follows the hand-over in order: the mate is steered by its AI while the lead stands, passes to
// the buttons when the lead is knocked out, and still obeys them once the lead's object has been
// removed.
TEST_F(BattleControlsTest, WhenTheLeadFallsTheButtonsSteerTheTeamMate) {
  StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 1}, {"char2", 2}, {"char3", 3}});
  PlayerController* lead = Player(0);
  PlayerController* mate = Player(1);
  Seconds(1.6);
  ASSERT_TRUE(Controls()->hasStart);
  EXPECT_TRUE(mate->autoController);
  KnockOut(lead);
  EXPECT_EQ(Controls()->player.get(), mate);
  EXPECT_FALSE(mate->autoController);
  EXPECT_FALSE(mate->GetComponent<AI>()->enabled());
  // From here on the lead pointer must not be used, since its object no longer exists.
  Seconds(2.1);  // the fallen lead is gone
  EXPECT_EQ(Player(0), nullptr);
  Ticks(1);
  // The mate may be in the middle of something its AI began, so it is put in a known state before
  // the command is tried.
  mate->ChangeToIdle();
  Controls()->MoveLeft();
  EXPECT_EQ(mate->currentState, FighterState::MOVING);
  EXPECT_EQ(mate->GetIntDirection(), -1);
}

TEST_F(BattleControlsTest, TheTrainingMatchHidesTheGuardButton) {
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
  EXPECT_FALSE(Shown("Canvas/Controls/Defend"));
  EXPECT_TRUE(Shown("Canvas/Controls/Attack"));
}

// The on-screen controls follow the way the game is played, unless the setting fixes them;
// faded, a button still answers a finger, and the next battle remembers the last way.
TEST_F(BattleControlsTest, TouchControlsShowForTouchAndFadeForKeysAndPads) {
  using E = InputEvent;
  // The events of a step are pushed together and handled in one tick; shown is what must hold
  // right after it.
  struct Step {
    std::vector<InputEvent> events;
    bool shown;
  };
  struct Case {
    const char* name;
    // 0 follows the way the game is played, 1 keeps the controls shown and 2 keeps them hidden.
    int setting;
    std::vector<Step> steps;
  };
  const E touch = E::TouchDown(3, 5, 700), lift = E::TouchUp(3, 5, 700);
  // Presses and releases share a tick, so nothing stays held into the next step. The stick case
  // goes to 0.9 and back to 0 within one tick and must still fade the controls, so judging by the
  // stick's last position alone would fail here. A push of 0.2 must not count.
  const std::vector<Case> cases = {
      {"keys fade them, a touch brings them back",
       0,
       {{{}, true}, {{E::KeyDown("A"), E::KeyUp("A")}, false}, {{touch, lift}, true}}},
      {"a pad button or a stick pushed far fades them; a slight stick does not",
       0,
       {{{E::PadAxis(0, "leftx", 0.2f)}, true},
        {{E::PadAxis(0, "leftx", 0.9f), E::PadAxis(0, "leftx", 0)}, false},
        {{touch, lift}, true},
        {{E::PadButtonDown(0, "a"), E::PadButtonUp(0, "a")}, false}}},
      {"always shown", 1, {{{E::KeyDown("A"), E::KeyUp("A")}, true}}},
      {"always hidden", 2, {{{}, false}, {{touch, lift}, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kSeed);
    // The way last played is remembered between battles, so playedByTouch is set back to 1;
    // otherwise a case that ended on keys would start the next one faded.
    StartBattle({{"mode", 1},
                 {"playerIndex", 0},
                 {"enemyIndex", 1},
                 {"touchControls", c.setting},
                 {"playedByTouch", 1}});
    auto* vis = scene().Find("Canvas/Controls")->GetComponent<TouchControlsVisibility>();
    ASSERT_NE(vis, nullptr);
    const CanvasGroup* group = vis->group.get();
    ASSERT_NE(group, nullptr);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      for (const InputEvent& e : c.steps[i].events) engine->input().Push(e);
      Ticks(1);
      EXPECT_EQ(vis->shown(), c.steps[i].shown) << "step " << i;
      // Exact values are compared after a single tick, so the controls must switch at once and not
      // fade over several frames.
      EXPECT_EQ(group->alpha, c.steps[i].shown ? 1.0f : 0.0f) << "step " << i;
    }
  }

  // Played by keys: the next battle opens with the controls faded, and a finger on the
  // faded jump button still jumps (and shows them).
  Open(kSeed);
  // The last case above left the setting at 2, always hidden, so it is put back to 0 to follow the
  // play again.
  StartBattle({{"mode", 1}, {"playerIndex", 0}, {"enemyIndex", 1}, {"touchControls", 0}});
  Key("A");
  Ticks(1);
  ASSERT_EQ(store->GetInt("playedByTouch"), 0);
  Open(kSeed);
  // Neither touch setting is passed this time, so what the previous battle left in the store
  // decides how the controls open.
  StartBattle({{"mode", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
  auto* vis = scene().Find("Canvas/Controls")->GetComponent<TouchControlsVisibility>();
  EXPECT_FALSE(vis->shown());
  Seconds(2);  // the ready announcement opens the buttons
  PlayerController* me = Player(0);
  // The height is taken before the press, so the check below measures the rise itself and does not
  // depend on where the floor lies.
  const float ground = me->gameObject()->transform.position().y;
  Press("Canvas/Controls/Jump");
  Ticks(10);
  EXPECT_GT(me->gameObject()->transform.position().y, ground + 0.2f) << "jumped";
  EXPECT_TRUE(vis->shown());
}

TEST_F(BattleControlsTest, ARecordedTouchSessionPlaysAShortFight) {
  InputRecording rec;
  std::string error;
  ASSERT_TRUE(LoadInputFile(STRIKELINE_TEST_DIR "/fighter/data/short_fight.input", rec, error))
      << error;
  // Training: the opponent stands still, so the recording alone decides the bout.
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
  PlayerController* me = Player(0);
  PlayerController* foe = Enemy(0);
  ASSERT_NE(me, nullptr);
  const float start = me->gameObject()->transform.position().x;
  // Read from the fighter and not written as a number, so the expected landing point follows the
  // fighter's own data.
  const float range = me->GetComponent<TeleportScript>()->maxRange;
  engine->input().Play(rec);
  struct Check {
    int tick;
    FighterState state;
  };
  // The ticks count from the start of the recording and must rise, because the loop runs only the
  // difference: 25 ticks for the first check, then 20 to reach 45, then 10 to reach 55.
  const Check checks[] = {{25, FighterState::TELEPORTING}, {45, FighterState::IDLE},
                          {55, FighterState::IDLE},        {120, FighterState::MOVING},
                          {145, FighterState::IDLE},       {160, FighterState::ATTACKING},
                          {300, FighterState::IDLE}};
  int tick = 0;
  for (const Check& c : checks) {
    Ticks(c.tick - tick);
    tick = c.tick;
    EXPECT_EQ(me->currentState, c.state) << "tick " << tick;
    // At tick 45 the teleport is over and the walk has not begun, so the fighter must stand its
    // full range away from the start, almost exactly.
    if (tick == 45) {
      EXPECT_NEAR(me->gameObject()->transform.position().x, start + range, 1e-3);
    }
  }
  // The recorded walk adds about 2 units to the teleport. The tolerance is wider here because the
  // distance depends on how many ticks the walk lasted.
  EXPECT_NEAR(me->gameObject()->transform.position().x, start + range + 2, 0.1);
  EXPECT_LT(foe->health, PlayerSpawner::kTrainingHealth);
  EXPECT_LT(BarValue<EnemyHealthBar>(), 1);
  // This brings the run to tick 325, by which time playback must have stopped by itself.
  Ticks(25);
  EXPECT_FALSE(engine->input().playing());  // the recording has ended
}

}  // namespace
}  // namespace sl::test
