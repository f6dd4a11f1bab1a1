// Whole matches with Box2D's continuous pass run only where it could find an impact play
// bit for bit as with the pass in every step: each fixed match (and, with
// STRIKELINE_CONTINUOUS_SEEDS=N, seeds 1 to N of every mode) played both ways, the state of
// every body and contact compared after every step, and every step left out proven by
// replaying the pass's own search.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/match_driver.h"
#include "app/match_hash.h"
#include "app/match_picks.h"
#include "app/options.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace sl {
namespace {

using Pass = PhysicsWorld::ContinuousPass;

struct Match {
  std::string mode;
  std::uint64_t seed = 0;
  double seconds = 0;
  bool soak = false;
  std::string name() const { return (soak ? "soak_" : "") + mode + "_" + std::to_string(seed); }
};
void PrintTo(const Match& m, std::ostream* os) { *os << m.name(); }

std::vector<Match> Matches() {
  std::vector<Match> out;
  std::ifstream in(std::string(STRIKELINE_TEST_DIR) + "/app/data/matches/list.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Match m;
    if (fields >> m.mode >> m.seed >> m.seconds) out.push_back(m);
  }
  // The soak's seeds on request; training's dummy is held to the others' time.
  if (const char* n = std::getenv("STRIKELINE_CONTINUOUS_SEEDS"))
    for (const char* mode : {"solo", "team", "survival", "training"})
      for (std::uint64_t seed = 1; seed <= std::strtoull(n, nullptr, 10); ++seed)
        out.push_back({mode, seed, 300, true});
  return out;
}

Options::Mode ModeOf(const std::string& name) {
  if (name == "team") return Options::Mode::Team;
  if (name == "survival") return Options::Mode::Survival;
  if (name == "training") return Options::Mode::Training;
  return Options::Mode::Solo;
}

// FNV-1a over the exact bits of every body's place and motion, every contact's impulses and
// the match's own state hash.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  template <class T>
  void Add(T v) {
    unsigned char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    for (unsigned char c : b) h = (h ^ c) * 1099511628211ull;
  }
};
std::uint64_t StepDigest(Engine& engine) {
  Digest d;
  d.Add(MatchStateHash(engine));
  b2World& w = engine.physics().box2d();
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
    const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    d.Add(p.x), d.Add(p.y), d.Add(b->GetAngle()), d.Add(v.x), d.Add(v.y);
    d.Add(b->GetAngularVelocity());
  }
  for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) {
    const b2Manifold& m = *c->GetManifold();
    d.Add(m.pointCount);
    for (int i = 0; i < m.pointCount; ++i)
      d.Add(m.points[i].normalImpulse), d.Add(m.points[i].tangentImpulse);
  }
  return d.h;
}

struct Played {
  std::vector<std::uint64_t> digests;
  PhysicsWorld::ContinuousCounts counts;
};

Played Play(const Match& m, Pass pass) {
  Log::SetEcho(false);
  Options o;
  o.headless = true;
  o.mode = ModeOf(m.mode);
  o.seed = m.seed;
  MatchSetup setup;
  setup.seed = m.seed;
  setup.scope.measureTexts = false;
  setup.scope.menuScenes = false;
  MatchDriver match;
  std::vector<std::string> errors;
  BattleShape shape;
  Played out;
  EXPECT_TRUE(match.Open(setup, errors, &shape)) << (errors.empty() ? "" : errors.front());
  if (!errors.empty()) return out;
  match.engine().physics().SetContinuousPass(pass);
  MatchPicks picks = PicksFrom(o, m.seed, shape);
  if (!picks.level) picks.level = kNormalLevel;
  match.Begin(picks);
  const auto limit = static_cast<std::uint64_t>(m.seconds * 60 + 0.5);
  while (match.ticks() < limit) {
    match.Step();
    out.digests.push_back(StepDigest(match.engine()));
    if (match.decided()) break;
  }
  out.counts = match.engine().physics().continuousCounts();
  return out;
}

class ContinuousPassMatchTest : public testing::TestWithParam<Match> {};

TEST_P(ContinuousPassMatchTest, GatedPlaysAsEveryStep) {
  const Played always = Play(GetParam(), Pass::Always);
  const Played gated = Play(GetParam(), Pass::Checked);
  ASSERT_FALSE(always.digests.empty());
  ASSERT_EQ(gated.digests.size(), always.digests.size());
  for (std::size_t i = 0; i < always.digests.size(); ++i)
    ASSERT_EQ(gated.digests[i], always.digests[i]) << "first differs after step " << i + 1;
  EXPECT_EQ(gated.counts.wrongSkips, 0u);
  EXPECT_LT(gated.counts.passes, gated.counts.steps);  // the gate closes in a real match
}

INSTANTIATE_TEST_SUITE_P(Listed, ContinuousPassMatchTest, testing::ValuesIn(Matches()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
}  // namespace sl
