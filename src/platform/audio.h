// The audio interface the backends implement: one-shot clips at a volume, one music loop,
// clips synthesized at start-up (only for a backend that plays them) and registered by name.
// NullAudio plays nothing and keeps a record of what was asked, so headless runs can check the
// game's sound calls.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/vec.h"

namespace sl {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Mono samples in [-1, 1] at sampleRate; a later clip of the same name replaces it.
  virtual void AddClip(const std::string& name, std::vector<float> samples, int sampleRate) = 0;
  virtual bool HasClip(const std::string& name) const = 0;
  // False when samples would go unheard (no device): clip makers then skip the work.
  virtual bool keepsSamples() const { return true; }
  virtual void PlayClip(const std::string& name, float volume) = 0;
  // The game is side-on and close: a position does not pan or fade the clip.
  virtual void PlayClipAt(const std::string& name, Vec3 /*position*/, float volume) {
    PlayClip(name, volume);
  }
  virtual void PlayMusic(const std::string& name, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool musicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;
};

class NullAudio : public AudioOut {
 public:
  struct Played {
    std::string name;
    float volume = 1;
    bool operator==(const Played&) const = default;
  };

  void AddClip(const std::string& name, std::vector<float> samples, int sampleRate) override;
  bool HasClip(const std::string& name) const override;
  bool keepsSamples() const override { return false; }
  void PlayClip(const std::string& name, float volume) override;
  void PlayMusic(const std::string& name, bool loop) override;
  void StopMusic() override { music_.clear(); }
  bool musicPlaying() const override { return !music_.empty(); }
  void SetMusicVolume(float volume) override { musicVolume_ = volume; }

  const std::deque<Played>& played() const { return played_; }  // clips, oldest first
  const std::string& music() const { return music_; }           // empty when stopped
  bool musicLoops() const { return loop_; }
  float musicVolume() const { return musicVolume_; }
  void ClearRecord() { played_.clear(); }

 private:
  std::vector<std::string> clips_;
  std::deque<Played> played_;  // a bounded record: dropping the oldest is cheap
  std::string music_;
  bool loop_ = false;
  float musicVolume_ = 1;
};

// The audio the game plays through: a backend installs its own (null by default, and
// again after SetAudio(nullptr)).
AudioOut& Audio();
void SetAudio(AudioOut* audio);
NullAudio& DefaultNullAudio();

}  // namespace sl
