// The player's controls: the input controller's gate, its hand-over to the second fighter,
// the touch buttons from the controls data (multi-touch dash, layout), the keyboard layout
// and the gamepad mapping, all driving a real fighter.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "controls_fixture.h"
#include "fighter/gamepad_controls.h"
#include "platform/data/asset_check.h"
#include "platform/ui/touch_layout.h"
#include "platform/widgets.h"
#include "support/temp_folder.h"

namespace sl::test {
namespace {

using E = InputEvent;

// A solo match with the on-screen controls but without the HUD or the health watcher, so
// destroying a fighter does not end the match, and a test that needs the buttons open sets
// hasStart itself. The fighters are registered before the controls are added, because the input
// controller takes its fighter from the holder's first slot on its first frame.
class ControlsTest : public ControlsStage {
 protected:
  void SetUp() override {
    ControlsStage::SetUp();
    SpawnSolo();
    AddControls();
    Settle();
  }
  // A fresh player-controlled fighter that the controls steer.
  PlayerController* FreshPlayer() {
    PlayerController* p = Spawn(Side::PLAYER, -2);
    Settle();
    // The new fighter is not registered with the holder, so the controller has to be pointed at it
    // directly.
    input->player = Ref<PlayerController>(p);
    return p;
  }
  // Queues all the events before one tick, so they count as happening in the same frame. Give
  // separate calls when the order over several frames matters.
  void Keys(std::vector<E> events) {
    for (E& e : events) engine.input().Push(std::move(e));
    engine.Tick();
  }
};

TEST_F(ControlsTest, OnlyGuardTeleportAndJumpAttackWorkBeforeTheStart) {
  // One command and its proof: before puts the fighter in the needed state, command goes through
  // the input controller, and acted tells whether it had its effect. A gated command must do
  // nothing until hasStart is set.
  struct Case {
    const char* name;
    std::function<void(PlayerController&)> before;
    std::function<void(InputController&)> command;
    std::function<bool(PlayerController&)> acted;
    bool gated;
  };
  // The inner lambda copies s because it is kept in the table and called long after this one has
  // returned.
  auto state = [](State s) { return [s](PlayerController& p) { return p.currentState == s; }; };
  auto nothing = [](PlayerController&) {};
  // Commands that end something need before to start it, or they would seem to have worked without
  // doing anything: "uncharge" begins in CHARGE and must stay there while the gate is shut.
  // StartAttack appears twice, since the same call is gated on the ground and let through in the
  // air. UseSkill counts from 1, so skill 1 needs slot 0 unlocked.
  const Case cases[] = {
      {"move left", nothing, [](InputController& c) { c.MoveLeft(); },
       [](PlayerController& p) { return p.IsMoving() && p.GetIntDirection() == -1; }, true},
      {"move right", nothing, [](InputController& c) { c.MoveRight(); }, state(State::MOVING),
       true},
      {"stop move", [](PlayerController& p) { p.ChangeToMoveRight(); },
       [](InputController& c) { c.StopMove(); }, state(State::IDLE), true},
      {"ground attack", nothing, [](InputController& c) { c.StartAttack(); },
       [](PlayerController& p) { return p.isDoingCombo; }, true},
      {"jump", nothing, [](InputController& c) { c.Jump(); },
       [](PlayerController& p) { return p.isJumping; }, true},
      {"charge", nothing, [](InputController& c) { c.Charge(); }, state(State::CHARGE), true},
      {"uncharge", [](PlayerController& p) { p.ChangeToCharge(); },
       [](InputController& c) { c.UnCharge(); }, state(State::IDLE), true},
      {"skill", [](PlayerController& p) { p.skillStatus[0]->canUseSkill = true; },
       [](InputController& c) { c.UseSkill(1); }, state(State::SKILL), true},
      {"defend", nothing, [](InputController& c) { c.Defend(); }, state(State::DEFEND), false},
      {"stop defend", [](PlayerController& p) { p.ChangeToDefend(); },
       [](InputController& c) { c.StopDefend(); }, state(State::IDLE), false},
      {"teleport", nothing, [](InputController& c) { c.Teleport(); }, state(State::TELEPORTING),
       false},
      {"jump attack", [](PlayerController& p) { p.Jump(); },
       [](InputController& c) { c.StartAttack(); },
       [](PlayerController& p) {
         // The airborne blow is recognised by its animation, which tells it apart from the ground
         // combo that the same call starts.
         return p.GetComponent<Animator>()->currentState() == "JumpAttack";
       },
       false},
      {"finish attack", [](PlayerController& p) { p.isDoingCombo = true; },
       [](InputController& c) { c.FinishAttack(); },
       [](PlayerController& p) { return !p.isDoingCombo; }, false},
  };
  for (bool started : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (started ? " after the start" : " before the start"));
      input->hasStart = started;
      PlayerController* p = FreshPlayer();
      c.before(*p);
      c.command(*input);
      // Before the start "move left" must fail and "defend" must work; after it both must work.
      // Checking the refusals too is what catches a gate that has been lost.
      EXPECT_EQ(c.acted(*p), started || !c.gated);
      // Each round uses its own fighter, so no state leaks from one command to the next. The tick
      // lets the removal finish before another is spawned.
      Destroy(p->gameObject());
      engine.Tick();
    }
  }
}

TEST_F(ControlsTest, ASkillButtonWaitsForItsSlotAndIgnoresMissingSlots) {
  // Opens the gate, so a refusal below can only come from the slot.
  input->hasStart = true;
  player->skillStatus[1]->canUseSkill = false;
  input->UseSkill(2);
  EXPECT_EQ(player->currentState, State::IDLE);
  // Skills are numbered 1 to 3, so 0 and 4 lie just outside on either side and must be ignored
  // without touching skillStatus out of range.
  for (int index : {0, 4}) input->UseSkill(index);
  EXPECT_EQ(player->currentState, State::IDLE);
}

TEST_F(ControlsTest, AfterTheFighterIsGoneButtonsWaitForTheSwitch) {
  input->hasStart = true;
  EXPECT_EQ(input->player.get(), player);  // slot 0 of the holder, on the first frame
  Destroy(player->gameObject());
  engine.Tick();
  // Nothing is compared in this loop: it passes if every button can be pressed and released while
  // the controller has no fighter.
  for (const char* button : {"MoveRight", "Attack", "Jump", "Defend", "Teleport", "Charge"}) {
    Touch(0, button);
    engine.Tick();
    Lift(0, button);
    engine.Tick();
  }
  input->SwitchPlayer();  // slot 1 is empty: nothing to steer yet
  EXPECT_FALSE(input->player);

  PlayerController* second = Spawn(Side::PLAYER, -3);
  // Registered first as a team mate that plays by itself, as it would be while the lead is alive.
  // The flag has to be cleared before the switch, because a fighter left on autoController ignores
  // the player's commands.
  second->autoController = true;
  holder->AddPlayer(second);
  Settle();
  second->autoController = false;  // the holder's switch hands it to the player
  input->SwitchPlayer();
  Touch(0, "MoveRight");
  engine.Tick();
  EXPECT_EQ(second->currentState, State::MOVING);
  Lift(0, "MoveRight");
  engine.Tick();
  EXPECT_EQ(second->currentState, State::IDLE);
}

TEST_F(ControlsTest, AThumbOnChargeAndAnotherOnMoveDashes) {
  input->hasStart = true;
  // Finger 1 stays down until the end, so the move button is pressed by a second finger while the
  // charge is held.
  Touch(1, "Charge");
  engine.Tick();
  EXPECT_EQ(player->currentState, State::CHARGE);
  Touch(2, "MoveRight");
  engine.Tick();
  EXPECT_EQ(player->currentState, State::MOVING);
  EXPECT_FLOAT_EQ(player->moveSpeed, player->fastMoveSpeed);
  EXPECT_EQ(Anim(player), "FastMove");
  EXPECT_TRUE(ButtonAt("Charge")->isPressed());
  const float x = player->gameObject()->transform.position().x;
  engine.RunTicks(30);
  // A dash covers about 0.1 units a tick, so 30 ticks give 3.0.
  EXPECT_NEAR(player->gameObject()->transform.position().x - x, 3.0f, 0.15f);
  // Lifting the move finger ends in IDLE although Charge is still held: the charge does not resume
  // by itself, and letting go of it afterwards changes nothing.
  Lift(2, "MoveRight");
  engine.Tick();
  EXPECT_EQ(player->currentState, State::IDLE);
  Lift(1, "Charge");
  engine.Tick();
  EXPECT_EQ(player->currentState, State::IDLE);
}

TEST_F(ControlsTest, HeldAttackButtonKeepsTheComboGoingUntilReleased) {
  input->hasStart = true;
  Touch(0, "Attack");
  // Gathers the animation seen on each tick, so the test asks only that all three blows came up
  // during the hold, not on which tick.
  std::set<std::string> blows;
  for (int i = 0; i < 60; ++i) {
    engine.Tick();
    blows.insert(Anim(player));
  }
  EXPECT_TRUE(blows.count("Attack1") && blows.count("Attack2") && blows.count("Attack3"));
  Lift(0, "Attack");
  // Releasing the button does not cut the current blow short, so the fighter gets time to finish
  // it and return to idle.
  engine.RunTicks(60);
  EXPECT_EQ(player->currentState, State::IDLE);
  EXPECT_EQ(Anim(player), "Idle");
}

TEST_F(ControlsTest, DefaultLayoutFitsTheScreenWithoutOverlapsAndEveryButtonIsWired) {
  std::vector<std::string> problems;
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_EQ(CheckWidgetWiring(*engine.FindTemplate("BattleControls"), problems), 0)
      << problems.front();
  for (IVec2 screen : {IVec2{1280, 720}, IVec2{2400, 1080}, IVec2{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    // The screen size has to be set before the walk, since the rectangles are worked out from it.
    // The three sizes include a much wider shape, where anchored buttons move apart or together.
    engine.input().SetScreenSize(screen.x, screen.y);
    std::vector<std::pair<std::string, Rect>> rects;
    std::set<std::string> keys;
    // A std::function, because a lambda needs a name by which to call itself for the children.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      if (auto* b = o.GetComponent<Button>()) {
        Rect r = b->rectTransform()->ScreenRect();
        EXPECT_GE(r.x, 0) << o.name;
        EXPECT_GE(r.y, 0) << o.name;
        EXPECT_LE(r.xMax(), screen.x) << o.name;
        EXPECT_LE(r.yMax(), screen.y) << o.name;
        // Compares each button with those gathered before it, so every pair is tested once.
        for (auto& [other, rect] : rects) EXPECT_FALSE(r.Overlaps(rect)) << o.name << " " << other;
        rects.emplace_back(o.name, r);
        auto* item = o.GetComponent<TouchLayoutItem>();
        // A failed assertion here leaves only this call of the lambda; the walk goes on with the
        // other objects.
        ASSERT_NE(item, nullptr) << o.name;
        // insert reports false for a key already in the set, so two buttons sharing a layout key
        // are caught.
        EXPECT_TRUE(keys.insert(item->key).second) << item->key;
      }
      for (auto& child : o.children()) walk(*child);
    };
    walk(*controls);
    // Guards the checks above as well: a walk that found no buttons would otherwise pass them all.
    EXPECT_EQ(rects.size(), 10u);  // move x2, charge, attack, jump, defend, teleport, skills x3
  }
}

// The inputs of one keyboard case and the fighter expected after its last tick. combo compares
// isDoingCombo, and fast is true when the fighter moves at its dash speed.
struct KeyCase {
  const char* name;
  std::vector<std::vector<E>> ticks;  // the key events of each tick
  State state;
  int facing;
  bool combo;
  bool fast;
};

class KeyboardTest : public ControlsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardTest, KeysDriveThePlayersFighterBeforeTheStartToo) {
  const KeyCase& c = GetParam();
  // Only the first skill is unlocked, so S starts it while D, for the second, must leave the
  // fighter idle.
  player->skillStatus[0]->canUseSkill = true;
  ASSERT_FALSE(input->hasStart);
  // One tick for each group of events, so "charge then arrow" presses C a frame before the arrow,
  // while "both arrows" arrive together.
  for (const auto& events : c.ticks) Keys(events);
  EXPECT_EQ(player->currentState, c.state);
  EXPECT_EQ(player->GetIntDirection(), c.facing);
  EXPECT_EQ(player->isDoingCombo, c.combo);
  EXPECT_EQ(player->moveSpeed == player->fastMoveSpeed, c.fast);
  EXPECT_FLOAT_EQ(player->health, 100);  // K and L are developer keys
}

// Some results are easy to misread. With both arrows in one tick the fighter goes right. Releasing
// an arrow stops him but keeps him facing the same way, hence -1 after Left. Releasing A ends the
// combo at once, yet the state stays ATTACKING because the blow under way is played out.
INSTANTIATE_TEST_SUITE_P(
    Layout, KeyboardTest,
    ::testing::Values(
        KeyCase{"right", {{E::KeyDown("Right")}}, State::MOVING, 1, false, false},
        KeyCase{"left", {{E::KeyDown("Left")}}, State::MOVING, -1, false, false},
        KeyCase{"both arrows in one tick",
                {{E::KeyDown("Left"), E::KeyDown("Right")}},
                State::MOVING,
                1,
                false,
                false},
        KeyCase{"arrow released",
                {{E::KeyDown("Left")}, {E::KeyUp("Left")}},
                State::IDLE,
                -1,
                false,
                false},
        KeyCase{"guard", {{E::KeyDown("G")}}, State::DEFEND, 1, false, false},
        KeyCase{
            "guard released", {{E::KeyDown("G")}, {E::KeyUp("G")}}, State::IDLE, 1, false, false},
        KeyCase{"charge", {{E::KeyDown("C")}}, State::CHARGE, 1, false, false},
        KeyCase{
            "charge released", {{E::KeyDown("C")}, {E::KeyUp("C")}}, State::IDLE, 1, false, false},
        KeyCase{"charge then arrow dashes",
                {{E::KeyDown("C")}, {E::KeyDown("Left")}},
                State::MOVING,
                -1,
                false,
                true},
        KeyCase{"attack held", {{E::KeyDown("A")}}, State::ATTACKING, 1, true, false},
        KeyCase{"attack released",
                {{E::KeyDown("A")}, {E::KeyUp("A")}},
                State::ATTACKING,
                1,
                false,
                false},
        KeyCase{"skill 1", {{E::KeyDown("S")}}, State::SKILL, 1, false, false},
        KeyCase{"skill 2 still recovering", {{E::KeyDown("D")}}, State::IDLE, 1, false, false},
        KeyCase{"teleport", {{E::KeyDown("T")}}, State::TELEPORTING, 1, false, false},
        KeyCase{"self-hits need the developer setting",
                {{E::KeyDown("K")}, {E::KeyDown("L")}},
                State::IDLE,
                1,
                false,
                false}),
    [](const auto& info) {
      // The test library accepts only letters, digits and underscores in these names, so "skill 1"
      // becomes "skill_1". Names that differ only in spaces or punctuation would become equal, and
      // they must stay unique.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(ControlsTest, KeyboardJumpAndJumpAttackAndAHandedOverFighterIgnoresKeys) {
  // hasStart is still false here: unlike the jump button, the key works before the start.
  Keys({E::KeyDown("Space")});
  EXPECT_TRUE(player->isJumping);
  Keys({E::KeyDown("A")});
  EXPECT_EQ(Anim(player), "JumpAttack");
  EXPECT_FALSE(player->isDoingCombo);
  // Lets the jump and its blow end, so the idle state checked below is not left over from them.
  Settle();
  player->autoController = true;
  Keys({E::KeyDown("Right")});
  EXPECT_EQ(player->currentState, State::IDLE);
}

TEST_F(ControlsTest, GamepadEndsInTheSameCalls) {
  input->hasStart = true;
  // Unlocks the third slot for the trigger press further down.
  player->skillStatus[2]->canUseSkill = true;
  Keys({E::PadAdded(0)});
  Keys({E::PadButtonDown(0, "LeftShoulder")});
  EXPECT_EQ(player->currentState, State::CHARGE);
  Keys({E::PadAxis(0, "LeftX", 0.9f)});
  EXPECT_EQ(player->currentState, State::MOVING);
  EXPECT_FLOAT_EQ(player->moveSpeed, player->fastMoveSpeed);
  // The stick jumps from one side to the other with no centred frame between, so the controls must
  // notice the change of sign and not wait for a release.
  Keys({E::PadAxis(0, "LeftX", -0.9f)});  // a reversal walks the other way
  EXPECT_EQ(player->GetIntDirection(), -1);
  EXPECT_EQ(player->currentState, State::MOVING);
  // 0.1 counts as centred. The shoulder is released in the same tick, so neither the walk nor the
  // charge is left running.
  Keys({E::PadAxis(0, "LeftX", 0.1f), E::PadButtonUp(0, "LeftShoulder")});
  EXPECT_EQ(player->currentState, State::IDLE);
  Keys({E::PadButtonDown(0, "DPadRight")});
  EXPECT_EQ(player->GetIntDirection(), 1);
  // Letting go of the direction and pressing guard share a tick; the stop must not cancel the
  // guard.
  Keys({E::PadButtonUp(0, "DPadRight"), E::PadButtonDown(0, "X")});
  EXPECT_EQ(player->currentState, State::DEFEND);
  Keys({E::PadButtonUp(0, "X")});
  EXPECT_EQ(player->currentState, State::IDLE);
  // Triggers arrive as axes and not as buttons, so a full pull is an axis value of 1.
  Keys({E::PadAxis(0, "TriggerRight", 1)});
  EXPECT_EQ(Anim(player), "Skill3");
  // Gives the skill time to finish, so that the attack that follows can start.
  engine.RunTicks(60);
  Keys({E::PadButtonDown(0, "A")});
  EXPECT_TRUE(player->isDoingCombo);
  Keys({E::PadButtonUp(0, "A"), E::PadButtonDown(0, "B")});
  EXPECT_FALSE(player->isDoingCombo);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// A misspelt binding in the controls file is a located fault for --check-assets.
TEST(ControlsFileCheck, AMisspeltBindingNamesItsFileAndButton) {
  Log::SetEcho(false);
  sl::test::TempFolder dir;
  // The whole resource folder is copied, so the check has everything it needs and the only fault
  // is the one planted below. The shipped files stay untouched.
  std::filesystem::copy(Resources::Root(), dir.path(), std::filesystem::copy_options::recursive);
  const std::string path = dir / "ui/controls.xml";
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The file must be closed before the same path is opened again for writing.
  in.close();
  // The closing quote is part of the match, so the binding has to end right after Jump.
  const std::string good = "press:InputController.Jump\"";
  ASSERT_NE(text.find(good), std::string::npos);
  text.replace(text.find(good), good.size(), "press:InputController.Jumpp\"");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // CheckAssets reads it.
  std::ofstream(path) << text;

  std::ostringstream out;
  EXPECT_EQ(CheckAssets(dir.path(), out), 2);
  EXPECT_NE(out.str().find(path + ":10: template \"BattleControls\": widget \"Jump\""),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("1 problem in"), std::string::npos) << out.str();
  std::ostringstream shipped;
  // The shipped resources must give 0, which shows that the one problem above comes from the
  // misspelling and not from the data itself.
  EXPECT_EQ(CheckAssets(Resources::Root(), shipped), 0) << shipped.str();
}

}  // namespace
}  // namespace sl::test
