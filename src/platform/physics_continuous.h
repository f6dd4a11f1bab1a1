// Box2D's continuous (time of impact) pass, asked for only in steps where it could find an
// impact. A pass that finds none changes nothing that is read again (it resets its own flags
// and counts), so leaving it out then plays exactly as running it. The bound is taken before
// the step; the check after it replays the pass's own search, to prove the bound.
#pragma once
#include <box2d/box2d.h>

#include <vector>

namespace sl {

// Room for the bound, kept between steps.
struct ContinuousScratch {
  struct Solid {
    b2Fixture* fixture;
    float lo[2], hi[2];  // core box in the world, by axis
  };
  struct Gaps {
    float gap[2];  // between a mover's and a static's cores, by axis; negative: overlapping
    int away[2];   // the way the mover would be pushed off, +1 or -1
  };
  std::vector<Solid> statics, movers;
  std::vector<Gaps> gaps;  // of one mover to each static
};

// Before a step of dt: false only when no body can come within Box2D's impact distance of
// another during the step, whatever the solver does; true (run the pass) when unsure.
// contactsRefiltered: some fixture was refiltered since the last step (its contacts may go).
bool ContinuousPassMayImpact(b2World& world, b2ContactFilter& filter, bool contactsRefiltered,
                             float dt, ContinuousScratch& scratch);

// Where the moving bodies stood before the step, for the check after it.
struct SweepStart {
  b2Body* body;
  b2Vec2 centre;
  float angle;
};
void NoteSweepStarts(b2World& world, std::vector<SweepStart>& out);

// After a step taken without the pass: whether the pass would have found an impact, by its own
// search over the same sweeps (exact, and as dear as the pass: for checks only).
bool ContinuousPassWouldImpact(b2World& world, const std::vector<SweepStart>& starts);

}  // namespace sl
