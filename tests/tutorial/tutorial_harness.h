// The tutorial played headless from the real game: the menu opened on a real store, the
// tutorial reached through the menu's button, and helpers that tap as a player does (a
// finger, the mouse, keys) and wait for what the lessons show.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "fighter/player_controller.h"
#include "match/enemy_spawner.h"
#include "match/game_controller.h"
#include "match/game_data.h"
#include "menus/menu_harness.h"
#include "platform/collider2d.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "tutorial/arrow_script.h"
#include "tutorial/how_to_panels.h"
#include "tutorial/ki_bar.h"
#include "tutorial/move_list.h"
#include "tutorial/moving_part.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_match.h"

namespace sl::test {

class TutorialHarness : public MenuHarness {
 public:
  static constexpr char kAttack[] = "Canvas/AttackPanel";
  static constexpr char kNext[] = "Canvas/NextPanel";
  static constexpr char kDefend[] = "Canvas/DefendPanel";
  static constexpr char kDrill[] = "Canvas/Drill";
  static constexpr char kFinish[] = "Canvas/FinishPanel";

  // The menu on the store, then the tutorial through the menu's button, after its first tick.
  void OpenTutorial(const std::vector<std::pair<std::string, int>>& stored = {}) {
    Open(stored);
    Tap("Canvas/BtnGroup1/TutorialBtn");
    ASSERT_EQ(scene().buildIndex(), kTutorialSceneIndex);
    engine->Tick();  // the scene's first frames
  }

  // Ticks until the condition holds; false after the limit.
  bool TickUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine->Tick();
    }
    return done();
  }
  bool WaitShown(const std::string& path, int limit = 600) {
    return TickUntil([&] { return Shown(path); }, limit);
  }

  // Input as the player gives it, during the next tick.
  void Key(const std::string& key) {
    engine->input().Push(InputEvent::KeyDown(key));
    engine->Tick();
    engine->input().Push(InputEvent::KeyUp(key));
  }
  void Finger(int x, int y) {
    engine->input().Push(InputEvent::TouchDown(7, x, y));
    engine->Tick();
    engine->input().Push(InputEvent::TouchUp(7, x, y));
  }
  void Click(int x, int y) {
    engine->input().Push(InputEvent::PointerDown(x, y));
    engine->Tick();
    engine->input().Push(InputEvent::PointerUp(x, y));
  }
  // A finger on the named widget's middle, as in the menu tests.
  void TouchWidget(const std::string& path) { Touch(path); }

  KibarTraining* bar() { return KibarTraining::instance.get(); }
  GameObject* marker() { return Find("KiBar/Marker"); }
  GameObject* target() { return Find("KiBar/Target"); }
  Bounds2 BoxOf(GameObject* o) { return o->GetComponent<Collider2D>()->bounds(); }
  bool MarkerOnTarget() {
    const Bounds2 m = BoxOf(marker()), t = BoxOf(target());
    return m.min.x > t.min.x + 0.05f && m.max.x < t.max.x - 0.05f;
  }
  bool MarkerOffTarget() {
    const Bounds2 m = BoxOf(marker()), t = BoxOf(target());
    return m.max.x < t.min.x - 0.2f || m.min.x > t.max.x + 0.2f;
  }
  HowToAttackPanel* attackPanel() {
    GameObject* o = Find(kAttack);
    return o ? o->GetComponent<HowToAttackPanel>() : nullptr;
  }
  MoveListController* drill() { return MoveListController::instance.get(); }
  PlayerController* opponent() {
    EnemySpawner* s = EnemySpawner::instance.get();
    return s ? s->enemyController.get() : nullptr;
  }
  PlayerController* fighter() {
    TutorialFighterSpawner* s = TutorialFighterSpawner::instance.get();
    return s ? s->playerController.get() : nullptr;
  }
  std::string ArrowSide(int i) {
    auto* d = drill();
    return d && d->arrows[static_cast<std::size_t>(i)]
               ? d->arrows[static_cast<std::size_t>(i)]->currentDirection
               : "";
  }

  // From the start to the defend instructions: OK, wait for the bar, tap on the target.
  void PassAttackLesson() {
    ASSERT_TRUE(WaitShown(std::string(kAttack) + "/OKBtn"));
    Tap(std::string(kAttack) + "/OKBtn");
    ASSERT_TRUE(TickUntil([&] { return bar() && bar()->canClick && MarkerOnTarget(); }));
    Key("Space");
    ASSERT_TRUE(WaitShown(std::string(kNext) + "/NextBtn"));
    Tap(std::string(kNext) + "/NextBtn");
    ASSERT_TRUE(Shown(kDefend));
  }
  // A tap on the half of the screen the arrow asks for.
  void TapSide(const std::string& side) { Finger(side == "right" ? 960 : 320, 300); }

  SoftwareCanvas Shot(const std::string& name) {
    SoftwareCanvas canvas(1280, 720);
    PaintFrame(*engine, canvas);
    if (const char* dir = std::getenv("STRIKELINE_PICTURES")) {
      std::string error;
      EXPECT_TRUE(WritePng(canvas, std::string(dir) + "/" + name + ".png", error)) << error;
    }
    return canvas;
  }
};

}  // namespace sl::test
