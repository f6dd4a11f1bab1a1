// Marotte's catching puppet and a target that cannot outlast it, in the skill arena: knocked
// out by the strikes of the hold, it comes out still knocked out; already knocked out, it is
// not caught at all.
#include "skill_arena.h"

namespace sl::test {
namespace {

const SkillCase kCatchingPuppet{
    6, 2, "Marotte's catching puppet", Reaction::KnockDown, 0.9f, true, false, true};

using CatchingPuppet = SkillArena;

TEST_F(CatchingPuppet, NeverLiftsTheKnockedOut) {
  const SkillCase& c = kCatchingPuppet;
  for (const bool outBefore : {false, true}) {
    SCOPED_TRACE(outBefore ? "knocked out before the cast" : "knocked out by the hold");
    Arena({{c.fighter, 0, 0, 0}});
    Place(c);
    if (HasFatalFailure()) return;
    if (outBefore) {
      // Lying where the puppet will look.
      const float x = X(Target());
      KnockOut(Target());
      Seconds(0.5);
      Put(Target(), x, "left");
      Ticks(2);
    } else
      Target()->health = 1;
    Cast(c);
    // Watched through the release, before a knocked-out fighter is taken off the stage.
    bool caught = false;
    for (int i = 0; i < (outBefore ? 80 : 150); ++i) {
      Ticks(1);
      ASSERT_NE(Target(), nullptr) << "removed at tick " << i;
      caught |= Target()->gameObject()->transform.localScale().x < 0.5f;
      ASSERT_LE(Target()->health, outBefore ? 0 : 1) << "lifted at tick " << i;
      if (caught && Free(Target())) break;
    }
    EXPECT_EQ(caught, !outBefore);
    EXPECT_LE(Target()->health, 0);
    EXPECT_TRUE(Free(Target()));
  }
}

}  // namespace
}  // namespace sl::test
