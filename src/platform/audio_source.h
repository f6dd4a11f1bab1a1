// A sound on an object: a one-shot clip at a volume, or the music loop. A looping source
// plays while it is enabled on an active object and stops when it is switched off; a
// one-shot source plays when asked (or when enabled, with playOnAwake) and runs to its end
// on its own.
#pragma once
#include <string>

#include "platform/object.h"

namespace sl {

class AudioSource : public Component {
  SL_COMPONENT(AudioSource, Component)

 public:
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  // A looping source: its music is the one playing. A one-shot source: it has been played.
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool started_ = false;
};

}  // namespace sl
