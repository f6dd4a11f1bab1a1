// The menu's small widgets on their own, in a scene built in code: the picture sound switch,
// the dialog close button, the leaderboard button, the stored-character mark and the
// portraits chosen by a store key or by the spawner.
#include "menus/menu_widgets.h"

#include "match/char_icon.h"
#include "menu_harness.h"
#include "sound/sound_manager.h"

namespace sl::test {
namespace {

// Tests each small widget alone, on objects built in code rather than in the loaded menu. The
// usual path is to write the store, restart, create the widget and fill its fields, run one tick
// so it starts, then call its methods directly. Fields have to be filled before that first tick,
// because several widgets read them and the store there. Results are read from the components,
// from the store in memory and, where flushing matters, from the disk.
class MenuWidgets : public SavedWorld {
 protected:
  Text* AddText(const std::string& name, const std::string& text) {
    Text* t = engine->CreateObject(name)->AddComponent<Text>();
    t->text = text;
    return t;
  }
  // Needed by cases that read SoundManager::Instance; the sound switch case calls it again after
  // every Restart.
  void WithSoundManager() { engine->CreateObject("Sound")->AddComponent<SoundManager>(); }
};

TEST_F(MenuWidgets, TogleButtonShowsTheSettingAndSwitchesIt) {
  for (bool startOn : {true, false}) {
    SCOPED_TRACE(startOn);
    // Written before the restart so the widget starts on it. With startOn true, the store holds 1
    // and isOn is preset to false; the first tick makes it true with speaker_on, and the click
    // then gives false, speaker_off and a stored 0.
    store->SetInt("sound", startOn ? 1 : 0);
    Restart();
    WithSoundManager();
    GameObject* o = engine->CreateObject("SoundSwitch");
    auto* img = o->AddComponent<Image>();
    auto* sw = o->AddComponent<TogleButton>();
    sw->sprite_on = "speaker_on";
    sw->sprite_off = "speaker_off";
    sw->isOn = !startOn;  // the scene's value gives way to the setting
    engine->Tick();
    EXPECT_EQ(sw->isOn, startOn);
    EXPECT_EQ(img->sprite, startOn ? "speaker_on" : "speaker_off");
    sw->Click();
    EXPECT_EQ(sw->isOn, !startOn);
    EXPECT_EQ(img->sprite, startOn ? "speaker_off" : "speaker_on");
    EXPECT_EQ(store->GetInt("sound"), startOn ? 0 : 1);
    // GetInt would also see an unflushed value; OnDisk shows that the click saved it.
    EXPECT_EQ(OnDisk("sound"), startOn ? 0 : 1) << "flushed";
    EXPECT_EQ(SoundManager::Instance->IsSoundEnable(), !startOn);
  }
}

TEST_F(MenuWidgets, OKButtonClosesTheDialogItSitsIn) {
  GameObject* dialog = engine->CreateObject("Dialog");
  GameObject* other = engine->CreateObject("Other");
  GameObject* ok = dialog->AddChild("OK");
  auto* button = ok->AddComponent<OKButton>();
  engine->Tick();
  button->Click();
  EXPECT_FALSE(dialog->activeSelf());
  // activeSelf is the object's own flag. The button is out of sight with its parent, yet its flag
  // stays true, so showing the dialog again brings the button back with it.
  EXPECT_TRUE(ok->activeSelf()) << "the button itself stays as it is";
  EXPECT_TRUE(other->activeSelf());
}

TEST_F(MenuWidgets, LeaderBoardButtonPublishesItselfAndOpensTheSocialPage) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&opened](const std::string& a) { opened.push_back(a); });
  auto* lb = Spawn<LeaderBoardButton>("Leaderboard");
  // Code that needs this instance must wait for a tick, unlike CharIconControler below, which is
  // published as soon as it is created.
  EXPECT_FALSE(LeaderBoardButton::instance) << "only on its first frame";
  engine->Tick();
  EXPECT_EQ(LeaderBoardButton::instance.get(), lb);
  lb->Click();
  EXPECT_TRUE(opened.empty());
  lb->FaceBook();
  EXPECT_EQ(opened, std::vector<std::string>{"https://social.strikeline.net/strikeline"});
  // The opener refers to the local vector, so it must be removed before that vector goes out of
  // scope.
  Application::SetUrlOpener(nullptr);
}

TEST_F(MenuWidgets, SelectCharacterPanelMarksTheStoredCharacterOnly) {
  struct Case {
    const char* name;
    int stored;  // -999: missing
    int marked;  // -1: none
  };
  // With three labels the valid indexes are 0 to 2. A missing key counts as 0, while 3 and -1 mark
  // nothing rather than being pulled to the nearest label.
  const Case cases[] = {{"missing", -999, 0},
                        {"second", 1, 1},
                        {"last", 2, 2},
                        {"past the end", 3, -1},
                        {"negative", -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();
    if (c.stored != -999) store->SetInt("CurrentCharacter", c.stored);
    Restart();
    auto* panel = Spawn<SelectCharacterPanel>("Panel");
    std::vector<Text*> texts;
    for (int i = 0; i < 3; ++i) {
      texts.push_back(AddText("Char" + std::to_string(i), "char"));
      // The labels are added before the tick because the mark is placed on the first frame.
      panel->charsBtnTxt.emplace_back(texts.back());
    }
    engine->Tick();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i]->text, i == c.marked ? "OK" : "char") << i;
    EXPECT_EQ(store->HasKey("CurrentCharacter"), true) << "created when missing";
    if (c.stored == -999) {
      // OnDisk gives -999 for a key that is not in the file, so the default exists in memory only
      // until something flushes the store.
      EXPECT_EQ(OnDisk("CurrentCharacter"), -999) << "created, not flushed";
    }
  }
}

TEST_F(MenuWidgets, CharIconFollowsTheStoredKeyWithinItsPictures) {
  auto* icon = Spawn<CharIcon>("Icon");
  auto* img = icon->gameObject()->AddComponent<Image>();
  img->sprite = "start";
  icon->charSprites = {"a", "b"};
  icon->img = Ref<Image>(img);
  engine->Tick();
  EXPECT_EQ(img->sprite, "a") << "nothing writes the key: entry 0";
  store->SetInt("currentPlayer", 1);
  engine->Tick();
  EXPECT_EQ(img->sprite, "b");
  // With two pictures, 2 is the first index past the end. Both bad values leave the last good
  // picture, b, instead of clearing it or falling back to entry 0.
  for (int outside : {2, -1}) {
    store->SetInt("currentPlayer", outside);
    engine->Tick();
    EXPECT_EQ(img->sprite, "b") << outside;
  }
}

TEST_F(MenuWidgets, CharIconControlerSetsBothPortraitsWithinItsPictures) {
  auto* icons = Spawn<CharIconControler>("Portraits");
  EXPECT_EQ(CharIconControler::instance.get(), icons) << "published on creation";
  auto* player = engine->CreateObject("P")->AddComponent<Image>();
  auto* enemy = engine->CreateObject("E")->AddComponent<Image>();
  icons->charIcons = {"p0", "p1", "p2"};
  icons->playerIcon = Ref<Image>(player);
  icons->enemyIcon = Ref<Image>(enemy);
  // No tick runs in this case: the setters change the portraits at once.
  icons->SetIconForPlayer(2);
  icons->SetIconForEnemy(0);
  EXPECT_EQ(player->sprite, "p2");
  EXPECT_EQ(enemy->sprite, "p0");
  // With three pictures, 3 and -1 are out of range, and each call leaves its portrait as it was.
  icons->SetIconForPlayer(3);
  icons->SetIconForEnemy(-1);
  EXPECT_EQ(player->sprite, "p2");
  EXPECT_EQ(enemy->sprite, "p0");
}

}  // namespace
}  // namespace sl::test
