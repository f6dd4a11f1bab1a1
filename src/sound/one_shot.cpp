/*
 * Gives the sound managers their one-shot playback, their saved settings and the synthesized
 * clips.
 */
#include "sound/one_shot.h"

#include "platform/audio.h"
#include "progress/saved_data.h"
#include "sound/synth.h"

namespace sl {

AudioSource* PlayAudioClip(const std::string& clip, Vec3 position, float volume) {
  Engine& engine = Engine::Current();
  GameObject* obj = engine.CreateObject(kOneShotAudioName);
  obj->transform.SetPosition(position);
  engine.DontDestroyOnLoad(obj);
  auto* source = obj->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = clip;
  source->volume = volume;
  source->Play();
  // Removal is delayed by the clip's length, so callers must not keep the returned source beyond
  // that.
  engine.Destroy(obj, GameClipSeconds(clip));
  return source;
}

SoundSetting ReadSoundSetting() {
  // Created before reading, so a fresh store yields 1, meaning on.
  CreateSaved(savedkey::kSound, 1);
  CreateSaved(savedkey::kMusic, 1);
  FlushSaved();
  return {ReadSaved(savedkey::kSound) == 1, ReadSaved(savedkey::kMusic) == 1};
}

void EnsureGameClips() { SynthesizeGameClips(Audio()); }

}  // namespace sl
