/*
 * Routes sound calls to the installed backend, or to a shared silent recorder while none is set.
 */
#include "platform/audio.h"

#include <algorithm>

namespace sl {

namespace {
AudioOut* g_audio = nullptr;
// A record that grows without bound would leak through a long headless run.
constexpr std::size_t kMaxRecord = 4096;
}  // namespace

// A repeated name is kept once; the samples are dropped.
void NullAudio::AddClip(const std::string& name, std::vector<float>, int) {
  if (!HasClip(name)) clips_.push_back(name);
}

bool NullAudio::HasClip(const std::string& name) const {
  return std::find(clips_.begin(), clips_.end(), name) != clips_.end();
}

void NullAudio::PlayClip(const std::string& name, float volume) {
  // Evicts before adding, so the record never exceeds kMaxRecord entries.
  if (played_.size() >= kMaxRecord) played_.pop_front();
  played_.push_back({name, volume});
}

void NullAudio::PlayMusic(const std::string& name, bool loop) {
  music_ = name;
  loop_ = loop;
}

NullAudio& DefaultNullAudio() {
  static NullAudio audio;
  return audio;
}

AudioOut& Audio() { return g_audio ? *g_audio : DefaultNullAudio(); }
// Stores the bare pointer without taking ownership.
void SetAudio(AudioOut* audio) { g_audio = audio; }

}  // namespace sl
