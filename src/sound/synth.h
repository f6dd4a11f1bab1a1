// The game's sounds, made at start-up from short recipes: tones that sweep, noise bursts
// that are filtered, and a looping tune. Every clip is a pure function of its recipe, so
// the same binary always makes the same samples.
#pragma once
#include <string>
#include <vector>

namespace sl {

class AudioOut;

inline constexpr int kSynthRate = 22050;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One voice of a clip: a wave whose pitch glides from f0 to f1 (Hz, exponentially) while its
// envelope rises over attack seconds and falls to nothing at the voice's end.
struct Voice {
  Wave wave = Wave::Sine;
  float f0 = 440, f1 = 440;
  float start = 0, length = 0.2f;  // seconds
  float attack = 0.005f;
  float curve = 1;  // fall shape: 1 straight, higher falls sooner
  float gain = 0.5f;
  float vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
  float smooth = 0;     // 0 keeps the wave bright, towards 1 a low-pass darkens it
  float tremoloHz = 0;  // amplitude wobble (crackle, flutter)
};

struct Recipe {
  std::string name;
  std::vector<Voice> voices;
};

// Every clip the game plays, its recipes in a fixed order; the music loop is among them.
const std::vector<Recipe>& GameRecipes();
inline constexpr char kMusicClip[] = "music_loop";

// Mono samples in [-1, 1] at kSynthRate; empty for an unknown name.
std::vector<float> SynthesizeClip(const std::string& name);
std::vector<float> Render(const Recipe& recipe);

// Adds every game clip to the audio output that does not have it yet.
void SynthesizeGameClips(AudioOut& out);

// The length of a game clip in seconds (0 for an unknown name), without making it.
float GameClipSeconds(const std::string& name);

}  // namespace sl
