// The game opened at its menu, headless: the game's own data in a real engine, a real store
// in a fresh temporary folder, and helpers to tap the menu's buttons (by code or by a finger
// at their place on the screen), read what is shown, and catch the addresses it opens.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "match/coin_controller.h"
#include "menus/char_button.h"
#include "menus/char_selection_controler.h"
#include "menus/game_start.h"
#include "menus/menu_controler.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/data_script.h"
#include "progress/saved_data.h"
#include "support/saved_world.h"

namespace sl::test {

class MenuHarness : public ::testing::Test {
 public:
  static constexpr char kPanel[] = "Canvas/SelectCharPanel";

  void SetUp() override {
    ASSERT_FALSE(folder.path().empty()) << "no temporary folder";
    Log::SetEcho(false);
    Log::Clear();
    Application::SetUrlOpener([this](const std::string& a) { opened.push_back(a); });
  }
  void TearDown() override {
    Close();
    Application::SetUrlOpener(nullptr);
    Application::ResetQuit();
    Log::SetEcho(true);
  }

  // Starts the game on the store (with these values written first) and runs the first tick.
  void Open(const std::vector<std::pair<std::string, int>>& stored = {}, std::uint64_t seed = 3) {
    Close();
    store = std::make_unique<Store>(folder.path());
    if (fresh) store->DeleteAll();
    for (const auto& [key, value] : stored) store->SetInt(key, value);
    engine = std::make_unique<Engine>(EngineConfig{seed, false});
    engine->SetStore(store.get());
    std::vector<std::string> errors;
    ASSERT_TRUE(StartGameAtMenu(*engine, errors)) << errors.front();
    engine->Tick();
  }
  // Opens on an empty store: nothing of an earlier case is left.
  void OpenFresh(const std::vector<std::pair<std::string, int>>& stored = {}) {
    fresh = true;
    Open(stored);
    fresh = false;
  }
  void Close() {
    engine.reset();
    store.reset();
  }

  void Ticks(int n) { engine->RunTicks(n); }
  Scene& scene() { return engine->activeScene(); }
  GameObject* Find(const std::string& path) { return scene().Find(path); }
  bool Shown(const std::string& path) {
    GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  // Taps a shown button or switch by code (press, release, click), then runs a tick.
  void Tap(const std::string& path) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is hidden";
    Selectable* control = o->GetComponent<Selectable>();
    ASSERT_NE(control, nullptr) << path;
    control->Tap();
    engine->Tick();
  }
  // A finger tapping the middle of the widget during the next tick, as a player would.
  void Touch(const std::string& path) {
    GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    RectTransform* rt = o->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr) << path;
    const Rect r = rt->ScreenRect();
    const int x = static_cast<int>(r.x + r.w / 2), y = static_cast<int>(r.y + r.h / 2);
    engine->input().Push(InputEvent::TouchDown(5, x, y));
    engine->input().Push(InputEvent::TouchUp(5, x, y));
    engine->Tick();
  }
  std::string TextOf(const std::string& path) {
    GameObject* o = Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string SpriteOf(const std::string& path) {
    GameObject* o = Find(path);
    Image* i = o ? o->GetComponent<Image>() : nullptr;
    return i ? i->sprite : "<none>";
  }

  // The selection panel's parts.
  static std::string Panel(const std::string& part) { return std::string(kPanel) + "/" + part; }
  static std::string Fighter(int i) { return Panel("CharactersPanel/Char" + std::to_string(i)); }
  static std::string Stage(int i) { return Panel("StagePanel/Stage" + std::to_string(i)); }
  CharSelectionControler* selection() { return CharSelectionControler::instance.get(); }
  CharButton* FighterButton(int i) {
    GameObject* o = Find(Fighter(i));
    return o ? o->GetComponent<CharButton>() : nullptr;
  }
  bool BadgeShown(int i) { return Shown(Fighter(i) + "/Badge"); }
  bool Highlighted(const std::string& path) {
    GameObject* o = Find(path);
    CharButton* b = o ? o->GetComponent<CharButton>() : nullptr;
    Image* bg = b ? b->backgroundImg.get() : nullptr;
    return bg && bg->color == b->highlightColor;
  }
  // Main page → mode page → the mode's button, which opens the panel.
  void OpenMode(const std::string& modeButton) {
    Tap("Canvas/BtnGroup1/PlayBtn");
    Tap("Canvas/BtnGroup2/" + modeButton);
  }
  int Stored(const std::string& key, int missing = -1) { return store->GetInt(key, missing); }
  int Coins() { return store->GetInt(savedkey::kCoin); }
  int RosterSize() { return selection() ? static_cast<int>(selection()->charButtons.size()) : 0; }

  TempFolder folder;
  std::unique_ptr<Store> store;
  std::unique_ptr<Engine> engine;
  bool fresh = false;
  std::vector<std::string> opened;  // addresses handed to the desktop's opener
};

}  // namespace sl::test
