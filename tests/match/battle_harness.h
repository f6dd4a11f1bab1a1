// The battle scene built headless: the game's own data loaded into a real engine, a real
// store in a fresh temporary folder holding the picks a test chooses, and helpers to step
// ticks, press the scene's buttons and keys and read the fighters.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/ai.h"
#include "app/match_driver.h"
#include "fighter/player_controller.h"
#include "match/background_script.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/game_data.h"
#include "match/health_watcher.h"
#include "match/player_spawner.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/roster.h"
#include "progress/saved_data.h"
#include "support/saved_world.h"

namespace sl::test {

using StoredKeys = std::vector<std::pair<std::string, int>>;

class BattleHarness : public ::testing::Test {
 public:
  static constexpr std::uint64_t kSeed = 7;

  void SetUp() override {
    ASSERT_FALSE(folder.path().empty()) << "no temporary folder";
    Log::SetEcho(false);
    Log::Clear();
    Open(kSeed);
  }
  void TearDown() override {
    Close();
    Log::SetEcho(true);
  }

  // A fresh engine on the same store, with all of the game's data loaded.
  void Open(std::uint64_t seed, bool dev = false) {
    Close();
    MatchSetup setup;
    setup.seed = seed;
    setup.dev = dev;
    setup.dataDir = folder.path();
    setup.sync = StoreSync::Full;
    match = std::make_unique<MatchDriver>();
    std::vector<std::string> errors;
    const bool loaded = match->Open(setup, errors);
    engine = &match->engine();
    store = &match->store();
    ASSERT_TRUE(loaded) << errors.front();
  }
  // The generator seeded anew and game time at full speed for the next battle, built on this
  // engine with the game's data it has: for a table of battles that each need a fresh scene,
  // not a fresh load.
  void Reseed(std::uint64_t seed) {
    engine->random().Seed(seed);
    engine->SetTimeScale(1);
    engine->SetGameHeld(false);
  }
  void Close() {
    match.reset();
    engine = nullptr;
    store = nullptr;
  }

  // Writes the picks, builds the battle and runs its first tick (every first frame).
  void StartBattle(const StoredKeys& keys) {
    for (const auto& [key, value] : keys) store->SetInt(key, value);
    engine->LoadSceneNow(kBattleSceneIndex);
    engine->Tick();
  }
  void Solo(int player, int enemy, int stage = 1) {
    StartBattle({{"mode", 1}, {"playerIndex", player}, {"enemyIndex", enemy}, {"stage", stage}});
  }

  void Ticks(int n) { engine->RunTicks(n); }
  // Ticks as the headless runner plays them, the computer on the player's lead fighter too,
  // until the match is decided or limit ticks were played; the ticks played.
  int AutoplayedTicks(int limit) {
    int tick = 0;
    for (; tick < limit && !MatchDecided(); ++tick) match->Step();
    return tick;
  }
  double Seconds(double s) {
    const int n = static_cast<int>(s * 60 + 0.5);
    Ticks(n);
    return n / 60.0;
  }
  // A key that goes down and up within one tick.
  void Key(const std::string& name) {
    engine->input().Push(InputEvent::KeyDown(name));
    engine->input().Push(InputEvent::KeyUp(name));
  }
  // Taps the button at that path from the scene's roots ("Canvas/PausePanel/ResumeBtn").
  void Tap(const std::string& path) {
    GameObject* o = scene().Find(path);
    ASSERT_NE(o, nullptr) << path;
    Button* b = o->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Tap();
  }
  // A finger tapping the button at that path during the next tick, as a player would.
  void Press(const std::string& path) {
    GameObject* o = scene().Find(path);
    ASSERT_NE(o, nullptr) << path;
    RectTransform* rt = o->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr) << path;
    const Rect r = rt->ScreenRect();
    const int x = static_cast<int>(r.x + r.w / 2), y = static_cast<int>(r.y + r.h / 2);
    engine->input().Push(InputEvent::TouchDown(9, x, y));
    engine->input().Push(InputEvent::TouchUp(9, x, y));
  }
  bool Shown(const std::string& path) {
    GameObject* o = scene().Find(path);
    return o && o->activeInHierarchy();
  }
  std::string TextAt(const std::string& path) {
    GameObject* o = scene().Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }

  // Knocks a fighter out with one blow.
  void KnockOut(PlayerController* p) {
    ASSERT_NE(p, nullptr);
    p->GetStrongAttack(p->health + 1000);
  }

  Scene& scene() { return engine->activeScene(); }
  PlayerSpawner* spawner() { return PlayerSpawner::instance.get(); }
  CharacterHolder* holder() { return spawner() ? spawner()->characterHolder.get() : nullptr; }
  GameController* controller() { return GameController::Instance.get(); }
  BackgroundScript* background() { return BackgroundScript::instance.get(); }
  PlayerController* Player(int slot) { return holder() ? holder()->Player(slot) : nullptr; }
  PlayerController* Enemy(int slot) { return holder() ? holder()->Enemy(slot) : nullptr; }
  int Coins() { return store->GetInt("coin"); }
  GameState State() { return controller() ? controller()->state() : GameState::NullState; }
  // Which roster entry a fighter was copied from (the copy keeps the template's name).
  static std::string Roster(int index) {
    return std::string(kRoster[static_cast<std::size_t>(index)].name);
  }
  static std::string NameOf(PlayerController* p) {
    return p ? p->gameObject()->name : std::string("<none>");
  }

  TempFolder folder;
  std::unique_ptr<MatchDriver> match;  // owns the engine and the store below
  Store* store = nullptr;
  Engine* engine = nullptr;
};

}  // namespace sl::test
