#include "platform/audio_source.h"

#include "platform/audio.h"

namespace sl {

SL_DEFINE_COMPONENT(AudioSource) {
  b.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake);
  b.Op("Play", &AudioSource::Play).Op("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  if (clip.empty()) return;
  started_ = true;
  if (loop) {
    Audio().SetMusicVolume(volume);
    Audio().PlayMusic(clip, true);
  } else {
    Audio().PlayClip(clip, volume);
  }
}

void AudioSource::Stop() {
  // Only the source that started the music may stop it: a second manager giving way must
  // not silence the first one's tune.
  if (loop && started_ && Audio().musicPlaying()) Audio().StopMusic();
  started_ = false;
}

bool AudioSource::isPlaying() const { return started_ && (!loop || Audio().musicPlaying()); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  if (loop) Stop();
}

}  // namespace sl
