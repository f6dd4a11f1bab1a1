/*
 * Mixes one-shot voices and one music track into a mono float stream that SDL pulls through a
 * callback on its audio thread. Clips are stored by name with their sample rate; playing one makes
 * a voice that shares the samples and carries a read position and a step, which Mix advances. The
 * methods that change voices or music hold the device lock while they do so, because Mix works on
 * the same fields. Playing needs a successful Open first, while clips and the music volume can be
 * set before it.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {
constexpr std::size_t kMaxVoices = 32;  // a flurry of hits never piles up without bound
}

// The lambdas capture nothing, so they convert to plain function pointers and get the object back
// as their first argument; it has to outlive the table.
SlAudioOut SdlAudio::Table() {
  return {this,
          [](void* s, const char* name, const float* samples, size_t count, std::int32_t rate) {
            static_cast<SdlAudio*>(s)->AddClip(name, std::vector<float>(samples, samples + count),
                                               rate);
          },
          [](void* s, const char* name) -> std::int32_t {
            return static_cast<SdlAudio*>(s)->HasClip(name);
          },
          [](void* s) -> std::int32_t { return static_cast<SdlAudio*>(s)->keepsSamples(); },
          [](void* s, const char* name, float volume) {
            static_cast<SdlAudio*>(s)->PlayClip(name, volume);
          },
          [](void* s, const char* name, std::int32_t loop) {
            static_cast<SdlAudio*>(s)->PlayMusic(name, loop != 0);
          },
          [](void* s) { static_cast<SdlAudio*>(s)->StopMusic(); },
          [](void* s) -> std::int32_t { return static_cast<SdlAudio*>(s)->musicPlaying(); },
          [](void* s, float volume) { static_cast<SdlAudio*>(s)->SetMusicVolume(volume); }};
}

bool SdlAudio::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  // Only the frequency may differ from the request, so Mix can count on mono floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    error = SDL_GetError();
    return false;
  }
  // StepFor divides by the rate actually granted, which need not be 44100.
  deviceRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SdlAudio::~SdlAudio() {
  // Closing the device ends the callback before the members it reads are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudio::AddClip(const std::string& name, std::vector<float> samples, int sampleRate) {
  auto clip = std::make_shared<const std::vector<float>>(std::move(samples));
  if (device_) SDL_LockAudioDevice(device_);
  // A voice already playing shares ownership of the old samples, so replacing a clip does not cut
  // it off.
  clips_[name] = std::move(clip);
  rates_[name] = sampleRate > 0 ? sampleRate : 22050;
  if (device_) SDL_UnlockAudioDevice(device_);
}

bool SdlAudio::HasClip(const std::string& name) const { return clips_.count(name) > 0; }

// A 22050 Hz clip on a 44100 Hz device gets a step of 0.5, so Mix reads each sample twice and the
// pitch stays right.
double SdlAudio::StepFor(const std::string& name) const {
  auto it = rates_.find(name);
  return it == rates_.end() ? 1.0 : static_cast<double>(it->second) / deviceRate_;
}

void SdlAudio::PlayClip(const std::string& name, float volume) {
  auto it = clips_.find(name);
  if (it == clips_.end() || !device_) return;
  SDL_LockAudioDevice(device_);
  // The same clip asked for twice before it has started (two helpers answering one event,
  // two fighters struck in one tick) plays once, not twice as loud.
  auto same = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.clip == it->second && v.pos == 0; });
  if (same != voices_.end()) {
    same->volume = std::max(same->volume, std::clamp(volume, 0.0f, 1.0f));
  } else {
    // New voices go to the back, so the front one was started longest ago.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({it->second, 0, std::clamp(volume, 0.0f, 1.0f), StepFor(name)});
  }
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::PlayMusic(const std::string& name, bool loop) {
  auto it = clips_.find(name);
  if (it == clips_.end() || !device_) return;
  SDL_LockAudioDevice(device_);
  // Asking for the tune already playing leaves it running, as a scene reload would.
  if (!(musicOn_ && music_.clip == it->second)) music_ = {it->second, 0, 1, StepFor(name)};
  musicOn_ = true;
  musicLoops_ = loop;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::StopMusic() {
  if (!device_) return;
  SDL_LockAudioDevice(device_);
  musicOn_ = false;
  SDL_UnlockAudioDevice(device_);
}

bool SdlAudio::musicPlaying() const { return musicOn_; }

void SdlAudio::SetMusicVolume(float volume) {
  if (device_) SDL_LockAudioDevice(device_);
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Pause(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
  // SDL gives the length in bytes: 4096 bytes are 1024 mono frames.
  static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream),
                                    len / static_cast<int>(sizeof(float)));
}

void SdlAudio::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  // Adds a voice to what is already in the buffer. False means it has ended or has no samples; the
  // rest of the buffer then simply gets nothing from it.
  auto play = [&](Voice& v, float gain, bool loop) {
    const std::vector<float>& s = *v.clip;
    if (s.empty()) return false;
    for (int i = 0; i < frames; ++i) {
      auto at = static_cast<std::size_t>(v.pos);
      if (at >= s.size()) {
        if (!loop) return false;
        // Subtracting the length keeps the fraction: in a clip of 1000 samples, position 1000.5
        // goes on at 0.5.
        v.pos -= static_cast<double>(s.size());
        at = static_cast<std::size_t>(v.pos);
      }
      out[i] += s[at] * gain;
      v.pos += v.step;
    }
    return true;
  };
  // After an erase the next voice slides into place k, so k only moves on when a voice is kept.
  for (std::size_t k = 0; k < voices_.size();) {
    if (play(voices_[k], voices_[k].volume, false))
      ++k;
    else
      voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(k));
  }
  if (musicOn_ && music_.clip && !play(music_, musicVolume_ * 0.5f, musicLoops_)) musicOn_ = false;
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);  // soft limit, no harsh clipping
}

}  // namespace sl
