/*
 * Checks the generated clips as raw samples: finite, within full scale, loud enough, as long as
 * promised, repeatable and unlike each other. Likeness is judged by reducing each clip to 17
 * numbers and measuring the straight-line distance between two such lists.
 */
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio.h"

namespace sl {
namespace {

// Loudness and brightness over eight slices of a clip, plus its length: two clips a
// listener could not tell apart would land close together.
std::vector<float> Fingerprint(const std::vector<float>& s) {
  std::vector<float> f;
  // With 1003 samples a slice is 125 long and the last 3 samples go unmeasured.
  const std::size_t slice = std::max<std::size_t>(1, s.size() / 8);
  for (std::size_t k = 0; k < 8; ++k) {
    double energy = 0;
    int crossings = 0;
    const std::size_t a = k * slice, b = std::min(s.size(), a + slice);
    for (std::size_t i = a; i < b; ++i) {
      energy += s[i] * s[i];
      if (i > a && (s[i] >= 0) != (s[i - 1] >= 0)) ++crossings;
    }
    // For a clip under 8 samples the later slices start at or past its end. The guard then divides
    // by 1, giving zeros and avoiding an unsigned wrap in b - a.
    const double n = b > a ? static_cast<double>(b - a) : 1;
    f.push_back(static_cast<float>(std::sqrt(energy / n)));
    // A sign change on every tenth sample gives 0.1, weighted to 0.4.
    f.push_back(static_cast<float>(crossings / n) * 4);
  }
  f.push_back(static_cast<float>(s.size()) / kSynthRate);
  return f;
}

// Both lists must have equal length, since b is indexed by a's size; Fingerprint always returns 17
// values.
float Distance(const std::vector<float>& a, const std::vector<float>& b) {
  double d = 0;
  for (std::size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
  return static_cast<float>(std::sqrt(d));
}

TEST(Synth, EveryClipIsAudibleBoundedAndAsLongAsItsRecipe) {
  std::set<std::string> names;
  for (const Recipe& r : GameRecipes()) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(names.insert(r.name).second) << "two recipes share a name";
    const std::vector<float> s = SynthesizeClip(r.name);
    ASSERT_FALSE(s.empty());
    // Allows a millisecond, because a clip holds a whole number of samples.
    EXPECT_NEAR(s.size() / static_cast<float>(kSynthRate), GameClipSeconds(r.name), 1e-3f);
    double energy = 0;
    float peak = 0;
    for (float v : s) {
      ASSERT_TRUE(std::isfinite(v));
      energy += v * v;
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(std::sqrt(energy / s.size()), 0.05) << "nearly silent";
  }
  EXPECT_TRUE(names.count(kMusicClip));
  EXPECT_GE(GameClipSeconds(kMusicClip), 4.0f);
}

TEST(Synth, ClipsAreDistinctFromEachOther) {
  std::vector<std::pair<std::string, std::vector<float>>> prints;
  for (const Recipe& r : GameRecipes()) prints.push_back({r.name, Fingerprint(Render(r))});
  for (std::size_t i = 0; i < prints.size(); ++i)
    for (std::size_t j = i + 1; j < prints.size(); ++j)
      EXPECT_GT(Distance(prints[i].second, prints[j].second), 0.08f)
          << prints[i].first << " sounds like " << prints[j].first;
}

TEST(Synth, SameRecipeSameSamplesAndUnknownNamesGiveNothing) {
  // Exact equality: no sample may depend on the time or on an earlier call.
  EXPECT_EQ(SynthesizeClip("explosion"), SynthesizeClip("explosion"));
  EXPECT_TRUE(SynthesizeClip("no such clip").empty());
  EXPECT_EQ(GameClipSeconds("no such clip"), 0.0f);
}

TEST(Synth, RegistersEveryClipOnTheOutput) {
  // A fresh output, so clips registered elsewhere cannot satisfy the check.
  NullAudio audio;
  SynthesizeGameClips(audio);
  for (const Recipe& r : GameRecipes()) EXPECT_TRUE(audio.HasClip(r.name)) << r.name;
}

}  // namespace
}  // namespace sl
