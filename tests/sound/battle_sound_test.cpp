// The battle's sounds through the real scene: its music starts when it opens, a blow
// whooshes and the struck fighter's reaction thuds; with sound off the blows are silent.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/battle_harness.h"
#include "platform/audio.h"
#include "sound/sound_manager.h"
#include "sound/synth.h"

namespace sl::test {
namespace {

class BattleSound : public BattleHarness {
 protected:
  static NullAudio& audio() { return DefaultNullAudio(); }
  bool Played(const std::string& clip) {
    const auto& p = audio().played();
    return std::any_of(p.begin(), p.end(), [&](const auto& x) { return x.name == clip; });
  }
  // The player walks up to the opponent and strikes until a blow lands.
  void Strike() {
    PlayerController* player = Player(0);
    PlayerController* enemy = Enemy(0);
    ASSERT_TRUE(player && enemy);
    const Vec3 at = enemy->gameObject()->transform.position();
    player->gameObject()->transform.SetPosition({at.x - 0.9f, at.y, 0});
    const float before = enemy->health;
    for (int i = 0; i < 120 && enemy->health == before; ++i) {
      player->StartDoingCombo();
      Ticks(1);
    }
    ASSERT_LT(enemy->health, before);
    Ticks(2);
  }
};

TEST_F(BattleSound, TheBattleOpensWithMusicAndBlowsAreHeard) {
  audio().StopMusic();
  audio().ClearRecord();
  Solo(0, 1);
  EXPECT_EQ(audio().music(), kMusicClip);
  Strike();
  EXPECT_TRUE(Played("attack")) << "the blow's whoosh";
  EXPECT_TRUE(Played("normal_hit")) << "the struck fighter's reaction";
}

TEST_F(BattleSound, WithSoundAndMusicOffTheBattleIsSilent) {
  audio().StopMusic();
  audio().ClearRecord();
  store->SetInt("sound", 0);
  store->SetInt("music", 0);
  Solo(0, 1);
  Strike();
  EXPECT_FALSE(audio().musicPlaying());
  EXPECT_TRUE(audio().played().empty());
}

// Every button of the pause and result panels clicks once when pressed.
TEST_F(BattleSound, ThePanelButtonsClick) {
  struct Case {
    const char* name;
    bool toResult;  // else the pause panel is open
    const char* button;
  };
  const Case cases[] = {
      {"pause", false, "Canvas/PauseBtn"},
      {"resume", false, "Canvas/PausePanel/ResumeBtn"},
      {"quit from the pause panel", false, "Canvas/PausePanel/QuitBtn"},
      {"replay", true, "Canvas/GameOverPanel/ReplayBtn"},
      {"quit", true, "Canvas/GameOverPanel/QuitBtn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kSeed);
    Solo(0, 1);
    if (c.toResult) {
      KnockOut(Enemy(0));
      Seconds(3);
      ASSERT_EQ(State(), GameState::GameOver);
    } else if (std::string(c.button) != "Canvas/PauseBtn") {
      controller()->Pause();
      ASSERT_EQ(State(), GameState::Paused);
    }
    audio().ClearRecord();
    Press(c.button);
    Ticks(1);
    const auto& played = audio().played();
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const auto& x) { return x.name == "click"; }),
              1);
  }
}

// The sound switch reaches the fighters' hits at once, both ways, in the same run.
TEST_F(BattleSound, TheSoundSwitchReachesTheHitsAtOnce) {
  Solo(0, 1);
  SoundManager::Instance->TogleSound();
  ASSERT_EQ(store->GetInt("sound"), 0);
  audio().ClearRecord();
  Strike();
  EXPECT_FALSE(Played("normal_hit")) << "switched off: no hit is heard";
  SoundManager::Instance->TogleSound();
  Ticks(60);
  audio().ClearRecord();
  Strike();
  EXPECT_TRUE(Played("normal_hit")) << "switched on again: hits are heard";
}

}  // namespace
}  // namespace sl::test
