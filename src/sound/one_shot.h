// What both sound managers share: the player's setting read at creation, and one-shot
// clips played on objects of their own that outlive a scene change.
#pragma once
#include <string>

#include "platform/audio_source.h"
#include "platform/engine.h"

namespace sl {

inline constexpr char kOneShotAudioName[] = "One shot audio";
inline constexpr float kNormalSoundVolume = 0.5f;

// A new object "One shot audio" at position, playing clip once at volume; it survives
// scene loads and removes itself once the clip has played out.
AudioSource* PlayAudioClip(const std::string& clip, Vec3 position, float volume);

// Creates the "sound" and "music" settings (on) when missing and flushes; reads them.
struct SoundSetting {
  bool sound = true;
  bool music = true;
};
SoundSetting ReadSoundSetting();

// Makes every game clip on the current audio output, once.
void EnsureGameClips();

}  // namespace sl
