/*
 * Turns a table of recipes into mono float samples. MakeRecipes builds the table out of voices
 * made by Tone, Hiss and With, GameRecipes keeps it for the life of the program, and FindRecipe
 * looks entries up by name. Render mixes a recipe's voices one after another into a single buffer,
 * taking each raw value from WaveAt, and then scales the sum to a common peak. Noise comes from a
 * hash of voice number and cycle instead of a random generator, so nothing depends on earlier
 * calls.
 */
#include "sound/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio.h"

namespace sl {

namespace {

constexpr float kPi = 3.14159265358979f;

Voice Tone(Wave w, float f0, float f1, float start, float length, float gain, float curve = 1.5f) {
  Voice v;
  v.wave = w;
  v.f0 = f0;
  v.f1 = f1;
  v.start = start;
  v.length = length;
  v.gain = gain;
  v.curve = curve;
  return v;
}

// Noise is held for one cycle of its "pitch": a high rate hisses, a low one rumbles.
Voice Hiss(float rate0, float rate1, float start, float length, float gain, float smooth = 0,
           float curve = 1.5f) {
  Voice v = Tone(Wave::Noise, rate0, rate1, start, length, gain, curve);
  v.smooth = smooth;
  return v;
}

// Works on a copy and overwrites all four fields, so an argument left out becomes 0 even if the
// voice had a value there. The attack given replaces the 5 ms default.
Voice With(Voice v, float attack, float vibratoHz = 0, float vibratoDepth = 0,
           float tremoloHz = 0) {
  v.attack = attack;
  v.vibratoHz = vibratoHz;
  v.vibratoDepth = vibratoDepth;
  v.tremoloHz = tremoloHz;
  return v;
}

// Equal temperament from A4.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// A white value in [-1, 1] for a voice and a step, the same every run.
float NoiseAt(std::uint32_t voice, std::uint32_t step) {
  std::uint32_t h = step * 0x9E3779B1u ^ (voice + 1) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Keeps the low 24 bits, which a float holds exactly: 0 becomes -1 and 0x7FFFFF becomes 0.
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
}

// Four bars of a minor tune at 120 beats a minute: a walking bass, an arpeggio above it
// and a soft tick on the off-beats. Ends where it starts, so the loop has no seam.
Recipe MusicRecipe() {
  Recipe r{kMusicClip, {}};
  const float beat = 0.5f;
  const int roots[4] = {-24, -28, -21, -26};  // A2, F2, C3, G2 from A4
  // Semitones above the bar's root: a minor triad in the first bar, major triads in the other
  // three.
  const int chords[4][3] = {{0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};
  for (int bar = 0; bar < 4; ++bar) {
    const float t0 = bar * 4 * beat;
    for (int b = 0; b < 4; ++b) {
      // The third beat steps up a fifth: bar 0 plays -24, -24, -17, -24.
      const int bass = roots[bar] + (b == 2 ? 7 : 0);
      r.voices.push_back(
          Tone(Wave::Triangle, Note(bass), Note(bass), t0 + b * beat, beat * 0.9f, 0.45f, 1.2f));
      r.voices.push_back(
          Hiss(9000, 9000, t0 + b * beat + beat / 2, 0.05f, 0.08f, 0, 3));  // off-beat tick
    }
    for (int s = 0; s < 8; ++s) {
      // Two octaves above the bass root, cycling through the chord, with the last two notes an
      // octave higher. Bar 0 gives 0, 3, 7, 0, 3, 7, 12, 15.
      const int n = roots[bar] + 24 + chords[bar][s % 3] + (s >= 6 ? 12 : 0);
      Voice v = Tone(Wave::Square, Note(n), Note(n), t0 + s * beat / 2, beat * 0.45f, 0.12f, 2);
      v.smooth = 0.6f;
      r.voices.push_back(v);
    }
  }
  // A held last note would spill over the loop point: the tune is exactly 8 s long.
  r.voices.push_back(Tone(Wave::Sine, 1, 1, 0, 8.0f, 0.0f));
  return r;
}

// The order inside a voice list matters for noise: Render numbers the voices by position and the
// number seeds NoiseAt, so inserting a voice ahead of a Hiss changes its samples.
std::vector<Recipe> MakeRecipes() {
  using W = Wave;
  std::vector<Recipe> r;
  auto add = [&](std::string name, std::vector<Voice> v) { r.push_back({std::move(name), v}); };

  // Menu and general sounds.
  add("click", {Tone(W::Sine, 1800, 1200, 0, 0.045f, 0.6f, 2), Hiss(12000, 12000, 0, 0.01f, 0.2f)});
  add("start", {Tone(W::Square, Note(3), Note(3), 0, 0.1f, 0.3f),
                Tone(W::Square, Note(10), Note(10), 0.1f, 0.22f, 0.3f)});
  add("congratulation",
      {Tone(W::Triangle, Note(3), Note(3), 0, 0.14f, 0.5f),
       Tone(W::Triangle, Note(7), Note(7), 0.13f, 0.14f, 0.5f),
       Tone(W::Triangle, Note(10), Note(10), 0.26f, 0.14f, 0.5f),
       With(Tone(W::Triangle, Note(15), Note(15), 0.39f, 0.6f, 0.55f, 1), 0.01f, 6, 0.01f)});
  add("coin", {Tone(W::Square, Note(14), Note(14), 0, 0.07f, 0.3f, 0.5f),
               Tone(W::Square, Note(19), Note(19), 0.07f, 0.3f, 0.3f, 1.2f)});

  // Fighting sounds.
  add("explosion", {Hiss(2000, 80, 0, 0.9f, 0.8f, 0.6f, 2), Tone(W::Sine, 60, 30, 0, 0.6f, 0.6f)});
  add("mini_explosion", {Hiss(3000, 300, 0, 0.35f, 0.8f, 0.4f, 2)});
  add("small_blast",
      {Hiss(5000, 800, 0, 0.2f, 0.7f, 0.2f, 2), Tone(W::Square, 200, 80, 0, 0.15f, 0.3f)});
  add("miss", {With(Hiss(1500, 4000, 0, 0.18f, 0.6f, 0.7f, 1), 0.08f)});
  add("attack", {With(Hiss(6000, 2000, 0, 0.12f, 0.6f, 0.3f, 1.5f), 0.03f),
                 Tone(W::Sine, 300, 150, 0, 0.08f, 0.4f)});
  add("hit", {Tone(W::Square, 160, 60, 0, 0.12f, 0.5f, 2), Hiss(8000, 1000, 0, 0.06f, 0.5f)});
  add("diabay", {With(Tone(W::Saw, 220, 880, 0, 0.5f, 0.4f, 1), 0.02f, 8, 0.04f)});
  add("throw", {With(Hiss(800, 3000, 0, 0.3f, 0.6f, 0.6f, 1), 0.15f)});
  add("beam", {With(Tone(W::Saw, 880, 840, 0, 0.8f, 0.35f, 0.6f), 0.03f, 30, 0.05f),
               Tone(W::Square, 440, 430, 0, 0.8f, 0.15f, 0.6f)});
  {
    // Four bursts 0.12 s apart, each 0.15 s long, so neighbours overlap by 0.03 s.
    std::vector<Voice> v;
    for (int i = 0; i < 4; ++i)
      v.push_back(Hiss(2500 - i * 400.0f, 200, i * 0.12f, 0.15f, 0.7f, 0.3f, 2));
    add("baldro_multi_blast", v);
  }
  add("teleport", {With(Tone(W::Sine, 400, 3000, 0, 0.2f, 0.5f, 1), 0.01f, 40, 0.05f),
                   Tone(W::Sine, 3000, 1500, 0.15f, 0.1f, 0.2f)});
  add("lighting", {With(Hiss(10000, 6000, 0, 0.4f, 0.7f, 0, 1.5f), 0.005f, 0, 0, 35),
                   Tone(W::Saw, 90, 60, 0, 0.4f, 0.3f)});
  add("aura", {With(Tone(W::Triangle, 110, 110, 0, 1.0f, 0.5f, 0.5f), 0.2f, 5, 0.03f),
               With(Hiss(700, 700, 0, 1.0f, 0.4f, 0.9f, 0.5f), 0.2f, 0, 0, 6)});
  add("bigbang_fire",
      {Tone(W::Saw, 150, 40, 0, 0.9f, 0.45f), Hiss(3000, 200, 0, 0.9f, 0.5f, 0.5f, 1.2f)});
  add("skill_fire",
      {Tone(W::Square, 600, 200, 0, 0.3f, 0.35f), Hiss(4000, 1000, 0, 0.25f, 0.4f, 0.3f)});
  add("death_fall", {Tone(W::Triangle, 400, 80, 0, 0.7f, 0.6f, 0.7f)});
  add("disc_skill", {With(Tone(W::Square, 1200, 1000, 0, 0.5f, 0.3f, 1), 0.01f, 20, 0.1f)});
  add("ki_explosion",
      {Tone(W::Sine, 800, 100, 0, 0.5f, 0.5f), Hiss(4000, 100, 0.05f, 0.6f, 0.6f, 0.5f, 2)});
  add("lighting_charge", {With(Tone(W::Saw, 200, 1200, 0, 0.8f, 0.4f, 0.5f), 0.1f, 0, 0, 20)});
  add("mass_charge", {With(Tone(W::Triangle, 80, 320, 0, 1.0f, 0.5f, 0.4f), 0.3f),
                      With(Hiss(500, 1500, 0, 1.0f, 0.3f, 0.9f, 0.4f), 0.3f)});
  add("power_up", {Tone(W::Square, Note(-5), Note(-5), 0, 0.07f, 0.3f),
                   Tone(W::Square, Note(0), Note(0), 0.06f, 0.07f, 0.3f),
                   Tone(W::Square, Note(4), Note(4), 0.12f, 0.07f, 0.3f),
                   Tone(W::Square, Note(7), Note(12), 0.18f, 0.3f, 0.3f, 1)});
  add("axit", {With(Tone(W::Saw, 500, 250, 0, 0.25f, 0.45f, 1), 0.005f, 0, 0, 50)});
  add("sbc_fire",
      {Tone(W::Square, 1500, 300, 0, 0.2f, 0.35f), Tone(W::Square, 1500, 300, 0.15f, 0.2f, 0.35f)});
  {
    // Each chirp falls one octave, from 1200 to 600 Hz for the first and 2000 to 1000 Hz for the
    // last. With starts 0.05 s apart and lengths of 0.2 s, up to four sound together.
    std::vector<Voice> v;
    for (int i = 0; i < 5; ++i)
      v.push_back(Tone(W::Sine, 1200 + i * 200.0f, 600 + i * 100.0f, i * 0.05f, 0.2f, 0.3f));
    add("scatter_beam", v);
  }
  add("herbek", {With(Tone(W::Triangle, 180, 90, 0, 0.4f, 0.6f, 1), 0.01f, 12, 0.2f)});
  add("telekinesis_fire", {With(Tone(W::Sine, 600, 600, 0, 0.6f, 0.5f, 1), 0.05f, 6, 0.3f)});
  add("flauren", {Tone(W::Triangle, 660, 990, 0, 0.3f, 0.5f, 1.2f)});
  add("flauren_long", {With(Tone(W::Triangle, 660, 1320, 0, 1.2f, 0.5f, 1), 0.05f, 4, 0.02f)});
  add("finalflash", {With(Tone(W::Saw, 300, 600, 0, 1.2f, 0.35f, 0.8f), 0.2f),
                     With(Hiss(6000, 3000, 0, 1.2f, 0.3f, 0.2f, 0.8f), 0.3f)});
  add("finger_laser",
      {Tone(W::Sine, 2500, 2000, 0, 0.3f, 0.5f), Tone(W::Square, 1250, 1000, 0, 0.3f, 0.1f)});

  // The second set of fighting sounds.
  add("dap", {Hiss(2500, 500, 0, 0.08f, 0.7f, 0.3f, 2), Tone(W::Sine, 220, 110, 0, 0.06f, 0.5f)});
  add("normal_hit",
      {Tone(W::Square, 220, 90, 0, 0.1f, 0.45f, 2), Hiss(6000, 1500, 0, 0.05f, 0.5f)});
  add("bigbang", {Hiss(1500, 60, 0, 1.2f, 0.8f, 0.7f, 1.5f), Tone(W::Sine, 50, 25, 0, 1.0f, 0.6f)});
  add("sword", {With(Hiss(9000, 4000, 0, 0.15f, 0.5f, 0.1f, 1.5f), 0.04f),
                Tone(W::Sine, 3000, 2500, 0.05f, 0.25f, 0.3f, 2)});
  add("fly", {With(Hiss(600, 600, 0, 0.6f, 0.6f, 0.8f, 1), 0.2f, 0, 0, 10)});
  {
    std::vector<Voice> v;
    const float at[5] = {0, 0.07f, 0.11f, 0.2f, 0.26f};
    for (int i = 0; i < 5; ++i)
      v.push_back(Tone(W::Sine, 500 + i * 90.0f, 1100 + i * 150.0f, at[i], 0.06f, 0.5f, 1));
    add("water", v);
  }
  add("maregal_throw", {With(Hiss(1200, 2500, 0, 0.22f, 0.6f, 0.5f, 1), 0.1f),
                        Tone(W::Sine, 180, 240, 0, 0.2f, 0.2f)});
  add("fire_throw", {With(Hiss(3000, 1500, 0, 0.4f, 0.6f, 0.4f, 1), 0.05f, 0, 0, 25),
                     Tone(W::Saw, 120, 100, 0, 0.4f, 0.25f)});
  add("fire_burn", {With(Hiss(2000, 2000, 0, 0.8f, 0.6f, 0.5f, 0.8f), 0.1f, 0, 0, 15)});
  add("bomb", {Tone(W::Sine, 100, 40, 0, 0.6f, 0.6f), Hiss(2500, 150, 0, 0.7f, 0.6f, 0.5f, 2)});
  add("smoke", {With(Hiss(400, 200, 0, 0.7f, 0.6f, 0.9f, 1), 0.2f)});
  add("baocat", {Tone(W::Square, 330, 660, 0, 0.1f, 0.35f, 0.8f),
                 Tone(W::Square, 660, 330, 0.1f, 0.12f, 0.35f)});
  add("skelvo", {With(Tone(W::Saw, 70, 70, 0, 0.5f, 0.5f, 1), 0.01f, 3, 0.05f, 8)});
  {
    std::vector<Voice> v;
    for (int i = 0; i < 6; ++i) {
      const float f = i % 2 ? 440.0f : 880.0f;
      v.push_back(Tone(W::Square, f, f, i * 0.05f, 0.05f, 0.3f, 0.5f));
    }
    add("cybrak_tesval", v);
  }
  add("melo", {Tone(W::Sine, Note(3), Note(3), 0, 0.3f, 0.5f, 3),
               Tone(W::Sine, Note(7), Note(7), 0.1f, 0.3f, 0.5f, 3),
               Tone(W::Sine, Note(10), Note(10), 0.2f, 0.4f, 0.5f, 3)});
  add("strindo_center",
      {Tone(W::Sine, 200, 800, 0, 0.4f, 0.4f, 1), Tone(W::Sine, 400, 1600, 0, 0.4f, 0.3f, 1)});
  add("fire", {With(Hiss(1800, 600, 0, 0.3f, 0.6f, 0.3f, 1.2f), 0.01f, 0, 0, 30)});
  add("sat", {Tone(W::Saw, 1000, 150, 0, 0.3f, 0.45f)});
  add("laser", {Tone(W::Square, 1800, 600, 0, 0.25f, 0.35f, 1)});

  r.push_back(MusicRecipe());
  return r;
}

// Silent voices count as well, and the tune relies on that: its last audible note ends at 7.975 s,
// while the zero-gain voice holds the clip at 8 s. An empty recipe gives 0.
float RecipeSeconds(const Recipe& r) {
  float end = 0;
  for (const Voice& v : r.voices) end = std::max(end, v.start + v.length);
  return end;
}

// The pointer goes into the static table of GameRecipes, so it stays valid. If two recipes shared
// a name, the first would win.
const Recipe* FindRecipe(const std::string& name) {
  for (const Recipe& r : GameRecipes())
    if (r.name == name) return &r;
  return nullptr;
}

// Expects phase in [0, 1), which Render's wrap keeps. Only noise uses voice and cycle; its value
// holds until the cycle number changes.
float WaveAt(Wave w, float phase, std::uint32_t voice, std::uint32_t cycle) {
  switch (w) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Square:
      return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw:
      return 2 * phase - 1;
    case Wave::Triangle:
      return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Noise:
      return NoiseAt(voice, cycle);
  }
  return 0;
}

}  // namespace

const std::vector<Recipe>& GameRecipes() {
  static const std::vector<Recipe> recipes = MakeRecipes();
  return recipes;
}

std::vector<float> Render(const Recipe& recipe) {
  // Rounded up to cover the last fraction of a sample: the click's 0.045 s is 992.25 samples, so
  // it gets 993.
  const auto total = static_cast<std::size_t>(std::ceil(RecipeSeconds(recipe) * kSynthRate));
  std::vector<float> out(total, 0.0f);
  std::uint32_t index = 0;
  for (const Voice& v : recipe.voices) {
    // Counted before the skip below, so muting a voice leaves the noise of later ones as it was.
    ++index;
    // A length of 0 would be a divisor further down, and a negative one cannot become a sample
    // count.
    if (v.length <= 0 || v.gain == 0) continue;
    const auto first = static_cast<std::size_t>(v.start * kSynthRate);
    const auto count = static_cast<std::size_t>(v.length * kSynthRate);
    // A start pitch of 0 would be a divisor; the ratio of 1 then means no glide.
    const float ratio = v.f0 > 0 ? v.f1 / v.f0 : 1;
    double phase = 0;
    std::uint32_t cycle = 0;
    float low = 0;
    // Start and length are truncated separately from the total, so this second bound keeps
    // rounding from writing past the buffer.
    for (std::size_t i = 0; i < count && first + i < total; ++i) {
      const float t = static_cast<float>(i) / kSynthRate;
      const float u = t / v.length;
      // Equal times give equal ratios: the explosion's noise, 2000 to 80, is at 400 halfway, not
      // at 1040.
      float f = v.f0 * std::pow(ratio, u);
      if (v.vibratoHz > 0) f *= 1 + v.vibratoDepth * std::sin(2 * kPi * v.vibratoHz * t);
      phase += f / kSynthRate;
      // A loop, because a pitch above kSynthRate passes more than one cycle per sample.
      while (phase >= 1) {
        phase -= 1;
        ++cycle;
      }
      const float raw = WaveAt(v.wave, static_cast<float>(phase), index, cycle);
      // One-pole low-pass: with smooth 0 it follows raw, with 0.9 it moves a tenth of the way per
      // sample, and 1 would leave silence.
      low += (1 - v.smooth) * (raw - low);
      // The fall starts at time 0, not after the attack, so a long attack lowers the voice's peak:
      // throw, with attack 0.15 and length 0.3, gets no higher than 0.5. The inner max keeps pow
      // from a negative base.
      float env = std::min(1.0f, v.attack > 0 ? t / v.attack : 1.0f) *
                  std::pow(std::max(0.0f, 1 - u), v.curve);
      // Swings the level between 0.1 and 1, so the voice never cuts out fully.
      if (v.tremoloHz > 0) env *= 0.55f + 0.45f * std::sin(2 * kPi * v.tremoloHz * t);
      out[first + i] += v.gain * env * low;
    }
  }
  // Every clip peaks at the same level, so the game's volumes mean the same for each.
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  // An all-silent clip is left alone, as its peak of 0 would be a divisor. Because of this
  // scaling, gains only balance voices within one clip: raising the gain of a clip's sole voice
  // does not make it louder.
  if (peak > 0)
    for (float& s : out) s *= 0.9f / peak;
  return out;
}

std::vector<float> SynthesizeClip(const std::string& name) {
  const Recipe* r = FindRecipe(name);
  return r ? Render(*r) : std::vector<float>{};
}

void SynthesizeGameClips(AudioOut& out) {
  // Without a device only the names matter: a headless match never renders a sample.
  for (const Recipe& r : GameRecipes())
    if (!out.HasClip(r.name))
      out.AddClip(r.name, out.keepsSamples() ? Render(r) : std::vector<float>{}, kSynthRate);
}

// Computed from the recipe, so it works when no samples were made. The rendered clip can be longer
// by part of a sample because of the rounding up.
float GameClipSeconds(const std::string& name) {
  const Recipe* r = FindRecipe(name);
  return r ? RecipeSeconds(*r) : 0;
}

}  // namespace sl
