/*
 * Drives both sound managers and the animation helpers in a headless engine, then reads what the
 * shared null audio output recorded: clips played, their volume and the state of the music. Each
 * test has its own store in a temporary folder, and the on/off settings reach the managers through
 * it or through their toggles. The audio output is not owned by the engine, so its record carries
 * over unless a test clears it.
 */
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "progress/saved_data.h"
#include "sound/maregal_sound_manager.h"
#include "sound/one_shot.h"
#include "sound/sound_helpers.h"
#include "sound/synth.h"
#include "support/saved_world.h"

namespace sl::test {
namespace {

class SoundWorld : public SavedWorld {
 protected:
  void SetUp() override {
    // The base set-up creates the store and engine, and registering the scenes needs the engine.
    SavedWorld::SetUp();
    audio().ClearRecord();
    audio().StopMusic();
    RegisterScenes();
  }
  // Restart() builds a new engine that knows no scenes, so a test that restarts has to call this
  // again.
  void RegisterScenes() {
    engine->RegisterScene(0, "Menu", [](Scene&) {});
    engine->RegisterScene(1, "Battle", [](Scene&) {});
    engine->LoadSceneNow(0);
  }
  static NullAudio& audio() { return DefaultNullAudio(); }
  // Counts root objects in both the active and the persistent scene, so a sound is found whichever
  // of the two holds it. A one-shot parented under another object would not be counted.
  int OneShots() const {
    int n = 0;
    for (Scene* s : {&engine->activeScene(), &engine->persistentScene()})
      for (auto& root : s->roots())
        if (root->name == kOneShotAudioName) ++n;
    return n;
  }
  SoundManager* Manager() { return Spawn<SoundManager>("SoundManager"); }
  MaregalSoundManager* Maregal() { return Spawn<MaregalSoundManager>("MaregalSoundManager"); }
};

TEST_F(SoundWorld, FreshInstallStartsWithSoundAndMusicOnAndStoresThem) {
  SoundManager* m = Manager();
  EXPECT_TRUE(m->IsSoundEnable());
  EXPECT_TRUE(m->IsMusicEnable());
  // OnDisk opens a second store on the same folder, so a 1 shows the default reached the file. A
  // key that was not written would read as -999.
  EXPECT_EQ(OnDisk(savedkey::kSound), 1);
  EXPECT_EQ(OnDisk(savedkey::kMusic), 1);
  EXPECT_TRUE(audio().HasClip("click")) << "clips are made when the manager starts";
}

TEST_F(SoundWorld, ASoundPlaysOnItsOwnObjectAtHalfVolumeAndRemovesItselfAfterItsLength) {
  SoundManager* m = Manager();
  m->MakeClickSound();
  ASSERT_EQ(audio().played().size(), 1u);
  EXPECT_EQ(audio().played()[0], (NullAudio::Played{"click", 0.5f}));
  EXPECT_EQ(OneShots(), 1);
  // The engine is taken to run 60 ticks a second. The cast drops a part of a tick and the 2 gives
  // margin: a clip of 0.25 s would get 15 + 2 = 17 ticks.
  const int ticks = static_cast<int>(GameClipSeconds("click") * 60) + 2;
  engine->RunTicks(ticks);
  EXPECT_EQ(OneShots(), 0);
}

TEST_F(SoundWorld, WithSoundOffNoOneShotObjectIsMade) {
  // Written before either manager exists, so both start with sound already off.
  store->SetInt(savedkey::kSound, 0);
  SoundManager* m = Manager();
  MaregalSoundManager* mm = Maregal();
  m->ExplosionSound();
  mm->MakeBombSound();
  EXPECT_EQ(OneShots(), 0);
  EXPECT_TRUE(audio().played().empty());
}

TEST_F(SoundWorld, ASoundStartedBeforeASceneChangePlaysToItsEndInTheNextScene) {
  SoundManager* m = Manager();
  m->ExplosionSound();
  engine->LoadScene(1);
  // The requested scene change is given a tick to happen, unlike LoadSceneNow in the set-up.
  engine->Tick();
  ASSERT_EQ(engine->activeScene().buildIndex(), 1);
  EXPECT_EQ(OneShots(), 1);
  EXPECT_TRUE(SoundManager::Instance) << "the manager is long-lived";
  engine->RunTicks(static_cast<int>(GameClipSeconds("explosion") * 60) + 2);
  EXPECT_EQ(OneShots(), 0);
}

TEST_F(SoundWorld, SecondManagerGivesWayButReadsTheSettingToo) {
  SoundManager* first = Manager();
  // Changed behind the first manager's back, so only a manager that reads the store when it starts
  // reports sound off.
  store->SetInt(savedkey::kSound, 0);
  SoundManager* second = Manager();
  EXPECT_EQ(SoundManager::Instance.get(), first);
  EXPECT_FALSE(second->IsSoundEnable());
  // The surplus manager may still exist until this tick. Both objects share one name, so finding
  // none in the active scene afterwards also means the survivor lives outside it.
  engine->Tick();
  EXPECT_EQ(SoundManager::Instance.get(), first);
  EXPECT_EQ(engine->activeScene().Find("SoundManager"), nullptr) << "the copy removed itself";
}

TEST_F(SoundWorld, MaregalFollowsTheSoundSwitchAtOnce) {
  SoundManager* m = Manager();
  MaregalSoundManager* mm = Maregal();
  // Only the first manager is toggled; the second set must notice without being told or restarted.
  m->TogleSound();
  EXPECT_EQ(OnDisk(savedkey::kSound), 0);
  m->MakeClickSound();
  mm->MakeSwordSound();
  EXPECT_TRUE(audio().played().empty()) << "clicks and the second set stop at once";
  EXPECT_FALSE(mm->IsSoundEnable());

  m->TogleSound();
  mm->MakeSwordSound();
  EXPECT_EQ(audio().played().size(), 1u) << "and start again at once";

  // Started silent, switched on: heard from then on.
  Restart();
  // The run before ended with sound on, so the setting has to be written after the restart and
  // before the new managers start.
  store->SetInt(savedkey::kSound, 0);
  RegisterScenes();
  // The sword sound from before the restart is still on record and would spoil the empty check
  // below.
  audio().ClearRecord();
  SoundManager* again = Manager();
  MaregalSoundManager* second = Maregal();
  second->MakeSwordSound();
  EXPECT_TRUE(audio().played().empty());
  again->TogleSound();
  second->MakeSwordSound();
  EXPECT_EQ(audio().played().size(), 1u);
}

TEST_F(SoundWorld, MaregalWithoutASoundManagerFollowsTheStoredSetting) {
  MaregalSoundManager* mm = Maregal();
  // The object already exists when the setting changes, so a value remembered from its start would
  // fail here.
  store->SetInt(savedkey::kSound, 0);
  mm->MakeBombSound();
  EXPECT_TRUE(audio().played().empty());
  store->SetInt(savedkey::kSound, 1);
  mm->MakeBombSound();
  EXPECT_EQ(audio().played().size(), 1u);
}

TEST_F(SoundWorld, MusicFollowsPlayAndStopNotTheToggle) {
  SoundManager* m = Manager();
  EXPECT_FALSE(audio().musicPlaying()) << "nothing plays until a scene asks";
  m->PlayMusic();
  EXPECT_EQ(audio().music(), kMusicClip);
  EXPECT_TRUE(audio().musicLoops());
  m->TogleMusic();
  EXPECT_EQ(OnDisk(savedkey::kMusic), 0);
  EXPECT_TRUE(audio().musicPlaying()) << "the toggle only stores the setting";
  m->StopMusic();
  EXPECT_FALSE(audio().musicPlaying());
  // PlayMusic checks the stored setting, so with music off the request is dropped. Switching music
  // on again starts nothing by itself; it has to be asked for anew.
  m->PlayMusic();
  EXPECT_FALSE(audio().musicPlaying()) << "music is off";
  m->TogleMusic();
  m->PlayMusic();
  EXPECT_TRUE(audio().musicPlaying());
}

TEST_F(SoundWorld, AGivingWayCopyLeavesTheMusicPlaying) {
  Manager()->PlayMusic();
  Manager();
  // Gives the copy time to remove itself; its clean-up must not stop music that the first manager
  // started.
  engine->Tick();
  EXPECT_TRUE(audio().musicPlaying());
}

// Every helper operation an animation may call plays exactly one clip through a manager.
TEST_F(SoundWorld, EveryHelperOperationPlaysOneSound) {
  Manager();
  Maregal();
  GameObject* fighter = engine->CreateObject("Fighter");
  fighter->AddComponent<SoundEffectHelper>();
  fighter->AddComponent<MaregalSoundHelper>();
  // Walks the operations each class registers, so a newly registered one is covered without
  // editing this test.
  for (const ClassInfo* cls :
       {&SoundEffectHelper::StaticClass(), &MaregalSoundHelper::StaticClass()})
    for (const OpInfo& op : cls->ops) {
      SCOPED_TRACE(op.name);
      audio().ClearRecord();
      Component* helper = fighter->GetComponent(*cls);
      op.call(*helper, {});
      ASSERT_EQ(audio().played().size(), 1u);
      EXPECT_TRUE(audio().HasClip(audio().played()[0].name));
    }
  audio().ClearRecord();
  // Both helpers sit on this object, yet the message must result in one clip, so they must not
  // both play for the same name.
  EXPECT_EQ(fighter->SendMessage("MakeLightingSound"), 1);
  ASSERT_EQ(audio().played().size(), 1u);
  EXPECT_EQ(audio().played()[0].name, "lighting");
}

TEST_F(SoundWorld, HelpersWithoutManagersDoNothing) {
  GameObject* fighter = engine->CreateObject("Fighter");
  fighter->AddComponent<SoundEffectHelper>()->BeamSound();
  fighter->AddComponent<MaregalSoundHelper>()->MakeLaserSound();
  EXPECT_TRUE(audio().played().empty());
}

}  // namespace
}  // namespace sl::test
