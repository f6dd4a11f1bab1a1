// Audio through an SDL device: a small mixer of one-shot voices and one music loop. The
// game's clips are mono floats; SDL converts to whatever the device wants.
#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_seam.h"

namespace sl {

class SdlAudio {
 public:
  // Opens the default output device; false (with SDL's reason) when there is none.
  bool Open(std::string& error);
  ~SdlAudio();
  // The device as the seam hands it to the game.
  SlAudioOut Table();

  void AddClip(const std::string& name, std::vector<float> samples, int sampleRate);
  bool HasClip(const std::string& name) const;
  bool keepsSamples() const { return device_ != 0; }
  void PlayClip(const std::string& name, float volume);
  void PlayMusic(const std::string& name, bool loop);
  void StopMusic();
  bool musicPlaying() const;
  void SetMusicVolume(float volume);
  void Pause(bool paused);  // the app in the background

 private:
  using Samples = std::shared_ptr<const std::vector<float>>;
  struct Voice {
    Samples clip;
    double pos = 0;
    float volume = 1;
    double step = 1;  // clip samples per device sample
  };
  static void Callback(void* self, Uint8* stream, int len);
  void Mix(float* out, int frames);
  double StepFor(const std::string& name) const;

  SDL_AudioDeviceID device_ = 0;
  int deviceRate_ = 22050;
  std::map<std::string, Samples> clips_;
  std::map<std::string, int> rates_;
  std::vector<Voice> voices_;
  Voice music_;
  bool musicOn_ = false, musicLoops_ = true;
  float musicVolume_ = 1;
};

}  // namespace sl
