// Every playable fighter's three skills cast in the real window on a virtual display: the
// skill keys (S, D, F) and then the touch buttons, as SDL events through the window's own
// queue. The opponent stands still so that nothing but the player's input starts a skill.
// A picture of each fighter in its third skill is kept for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "ai/ai.h"
#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/game_data.h"
#include "match/player_spawner.h"
#include "platform/animator.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_font.h"
#include "platform/headless/png_file.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "platform/store.h"
#include "platform/ui/rect_transform.h"
#include "platform/window_module.h"
#include "progress/roster.h"
#include "progress/saved_data.h"
#include "support/saved_world.h"
#include "support/virtual_display.h"

namespace sl::test {
namespace {

PlayerController* Player() {
  PlayerSpawner* s = PlayerSpawner::instance.get();
  return s && s->characterHolder ? s->characterHolder->Player(0) : nullptr;
}
PlayerController* Opponent() {
  PlayerSpawner* s = PlayerSpawner::instance.get();
  return s && s->characterHolder ? s->characterHolder->Enemy(0) : nullptr;
}
SkillStatus* Slot(PlayerController& p, int slot) {
  for (const Ref<SkillStatus>& s : p.skillStatus)
    if (s && s->indexSkill == slot) return s.get();
  return nullptr;
}
bool Playing() {
  GameController* c = GameController::Instance.get();
  return c && c->state() == GameState::Playing && Player() && Opponent();
}

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  if (SDL_Window* w = SDL_GetKeyboardFocus()) e.key.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&e);
}

// A finger on a widget's middle; SDL gives touches in 0..1 from the window's top left.
void PushFinger(const std::string& path, bool down) {
  GameObject* o = Engine::Current().activeScene().Find(path);
  if (!o) return;
  const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
  const float w = static_cast<float>(Engine::Current().input().screenWidth());
  const float h = static_cast<float>(Engine::Current().input().screenHeight());
  SDL_Event e{};
  e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 7;
  e.tfinger.x = (r.x + r.w / 2) / w;
  e.tfinger.y = 1 - (r.y + r.h / 2) / h;
  e.tfinger.pressure = 1;
  SDL_PushEvent(&e);
}

// Steps through the casts, one tick at a time: wait until the fighter can cast, press,
// release, see the slot spent, let the skill run out, make the slot ready again.
class CastScript : public Component {
  SL_COMPONENT(CastScript, Component)
 public:
  struct Cast {
    int slot;
    bool byTouch;
  };
  std::vector<Cast> casts;
  std::size_t next = 0;
  std::vector<std::string> faults;
  std::function<void()> onThirdSkill;
  std::string buttons;  // the path of the skill buttons' parent

  void Update() override {
    if (next >= casts.size()) return;
    if (++waited_ > 60 * 12) {
      faults.push_back(Describe() + ": stuck for 12 s (phase " + std::to_string(phase_) + ")");
      Advance();
      return;
    }
    PlayerController* p = Player();
    PlayerController* o = Opponent();
    if (!Playing() || !p || !o) return;
    SkillStatus* slot = Slot(*p, casts[next].slot);
    if (!slot) {
      faults.push_back(Describe() + ": the fighter has no such slot");
      Advance();
      return;
    }
    // Nobody falls while the skills are tried.
    p->health = p->maxHealth;
    o->health = o->maxHealth;
    switch (phase_) {
      case 0:                                              // ready: standing, the slot charged
        slot->cooldown = std::min(slot->cooldown, 0.01f);  // its recovery is not what is tried
        // Standing still on the ground for a third of a second, as a player would be.
        if (slot->canUseSkill && p->currentState == PlayerController::type_state::IDLE &&
            !p->isJumping)
          ++settled_;
        else
          settled_ = 0;
        if (settled_ > 20) Press(true);
        break;
      case 1:  // released the tick after
        Press(false);
        break;
      case 2:  // the slot is spent and the skill plays
        if (!slot->canUseSkill) {
          if (casts[next].slot == 3 && !casts[next].byTouch && onThirdSkill) inSkill_ = 1;
          phase_ = 3;
        } else if (waited_ > 30 && ++attempts_ < 3) {
          // Something of the match knocked the fighter about between the press and the
          // frame that delivered it; a player would press again.
          phase_ = 0;
          waited_ = 0;
          settled_ = 0;
        } else if (waited_ > 30) {
          faults.push_back(
              Describe() + ": pressed, but the skill did not start (state " +
              std::to_string(static_cast<int>(p->currentState)) +
              (p->isJumping ? ", jumping" : "") + ", cooldown " + std::to_string(slot->cooldown) +
              ", clip " +
              (p->GetComponent<Animator>() ? p->GetComponent<Animator>()->currentState() : "") +
              " at " + std::to_string(p->gameObject()->transform.position().x) + "," +
              std::to_string(p->gameObject()->transform.position().y) + " health " +
              std::to_string(p->health) + ")");
          Advance();
        }
        break;
      case 3:  // the skill runs out and the fighter is free again
        if (inSkill_ > 0 && ++inSkill_ == 20) onThirdSkill();
        if (!p->IsUsingSkill() && p->currentState == PlayerController::type_state::IDLE) Advance();
        break;
    }
  }

 private:
  std::string Describe() const {
    return "slot " + std::to_string(casts[next].slot) +
           (casts[next].byTouch ? " by touch" : " by key");
  }
  void Press(bool down) {
    const Cast& c = casts[next];
    if (c.byTouch)
      PushFinger(buttons + "/Skill" + std::to_string(c.slot), down);
    else
      PushKey(c.slot == 1 ? SDLK_s : c.slot == 2 ? SDLK_d : SDLK_f, down);
    phase_ = down ? 1 : 2;
    waited_ = 0;  // the window delivers the event with its next frame
  }
  void Advance() {
    ++next;
    phase_ = 0;
    waited_ = 0;
    settled_ = 0;
    inSkill_ = 0;
    attempts_ = 0;
    if (next >= casts.size()) Application::Quit();
  }
  int phase_ = 0, waited_ = 0, settled_ = 0, inSkill_ = 0, attempts_ = 0;
};
SL_DEFINE_COMPONENT(CastScript) {}

class SkillCastWindow : public ::testing::TestWithParam<int> {};

TEST_P(SkillCastWindow, ThreeSkillsCastByKeysAndByTouch) {
  const int fighter = GetParam();
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << display.why();
  display.UseForSdl();

  TempFolder folder;
  Store store(folder.path());
  Engine engine(EngineConfig{static_cast<std::uint64_t>(40 + fighter), false});
  engine.SetStore(&store);
  Application::ResetQuit();
  std::vector<std::string> errors;
  BattleShape shape;
  ASSERT_TRUE(LoadGameData(engine, Resources::Root(), errors, &shape)) << errors.front();
  ASSERT_LT(fighter, shape.rosterSize);
  // A solo match of this fighter against fighter 0 (1 for fighter 0), on the first stage.
  store.SetInt(savedkey::kMode, 1);
  store.SetInt(savedkey::kPlayerIndex, fighter);
  store.SetInt(savedkey::kEnemyIndex, fighter == 0 ? 1 : 0);
  store.SetInt(savedkey::kStage, 1);

  const char* keep = std::getenv("STRIKELINE_PICTURES");
  const std::string picture = (keep ? std::string(keep) : folder.path()) + "/window_skill3_" +
                              std::to_string(fighter) + ".png";
  std::string pictureError = "no picture taken";
  CastScript* script = nullptr;
  bool opponentStill = false;
  WindowHooks hooks;
  hooks.onStarted = [&] {
    engine.LoadSceneNow(kBattleSceneIndex);
    GameObject* driver = engine.CreateObject("CastScript");
    engine.DontDestroyOnLoad(driver);
    script = driver->AddComponent<CastScript>();
    for (bool touch : {false, true})
      for (int slot = 1; slot <= 3; ++slot) script->casts.push_back({slot, touch});
    script->buttons = engine.activeScene().Find("Canvas/Controls/Skills") ? "Canvas/Controls/Skills"
                                                                          : "Controls/Skills";
    script->onThirdSkill = [&] {
      SoftwareCanvas canvas(engine.input().screenWidth(), engine.input().screenHeight());
      PaintFrame(engine, canvas);
      pictureError.clear();
      WritePng(canvas, picture, pictureError);
    };
  };
  // The opponent's computer player is switched off once it stands in the match.
  engine.onRender = [&] {
    if (opponentStill || !Playing()) return;
    // Its routines run on while it is switched off, so they are stopped too.
    for (AI* ai : Opponent()->gameObject()->GetComponents<AI>()) {
      ai->SetEnabled(false);
      ai->StopAllRoutines();
    }
    opponentStill = true;
  };
  WindowOptions options;
  options.pace = kWindowTestPace;
  // Keys and touches are what is tried, not pixels: a quarter of the pixels to paint each
  // frame, the same screen shape (the buttons are laid out the same), every frame still drawn.
  options.width = 640;
  options.height = 360;
  options.quitAfterSeconds = 120;  // a safety net: the script quits long before
  std::string message;
  const WindowResult result = OpenWindow(engine, options, hooks, message);
  Log::SetEcho(true);
  Application::ResetQuit();
  ASSERT_EQ(result, WindowResult::Closed) << message;
  ASSERT_NE(script, nullptr);
  EXPECT_TRUE(opponentStill);
  EXPECT_EQ(script->next, script->casts.size()) << "the safety net closed the window";
  for (const std::string& f : script->faults) ADD_FAILURE() << "fighter " << fighter << ": " << f;
  EXPECT_EQ(pictureError, "");
}

// Every entry that may be the player's fighter (the opponents only come first in the roster's
// tail, so these are the first PlayerPickCount()).
INSTANTIATE_TEST_SUITE_P(Roster, SkillCastWindow, ::testing::Range(0, PlayerPickCount()));

}  // namespace
}  // namespace sl::test
