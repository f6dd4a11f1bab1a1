// Every skill of every fighter cast against a stage wall from the game's own data: toward an
// opponent standing at the walking limit, and with the caster's back to the wall. Whatever
// the skill sets a fighter's place by (a teleport, a rush, a hold, a throw, a pull), nobody
// living stands past a wall's inner face at any tick.
#include "match/wall_watch.h"
#include "skill_arena.h"

namespace sl::test {
namespace {

using StageWalls = SkillArena;

TEST_F(StageWalls, NoSkillCarriesALivingFighterPastAWall) {
  for (int fighter = 0; fighter < kRosterFighterCount; ++fighter) {
    SCOPED_TRACE(Roster(fighter));
    const bool opponentOnly = kRoster[static_cast<std::size_t>(fighter)].opponentOnly;
    // The opponents' only fighters cast from their side, at the left wall.
    const Lineup lineup = opponentOnly ? Lineup{{0, 0, fighter, 0}, true, true, false, false}
                                       : Lineup{{fighter, 0, 0, 0}, false, false, false, false};
    Arena(lineup);
    if (HasFatalFailure()) return;
    const float dir = opponentOnly ? -1 : 1;
    const char* ahead = dir > 0 ? "right" : "left";
    const char* back = dir > 0 ? "left" : "right";
    const float wall = dir > 0 ? controller()->maxPointX : controller()->minPointX;
    for (int slot = 1; slot <= 3; ++slot) {
      const SkillCase c{fighter, slot, "", Reaction::Hurt, 0};
      // Where the caster and its target stand, in metres from the walking limit: toward the
      // wall at the AI's reach, close by, a step off the limit; its back to the wall at the
      // reach and close by.
      const float reach = std::max(Reach(c), 1.0f);
      const struct {
        const char* what;
        float caster, target;
      } placings[] = {{"toward the wall", reach, 0},
                      {"close by", 1.2f, 0},
                      {"a step off", reach + 1.5f, 1.5f},
                      {"its back to the wall", 0, reach},
                      {"its back to the wall, close by", 0, 1.2f}};
      for (const auto& at : placings) {
        SCOPED_TRACE("slot " + std::to_string(slot) + ", " + at.what);
        Place(c);
        if (HasFatalFailure()) return;
        const bool backToWall = at.caster < at.target;
        Put(Caster(), wall - dir * at.caster, backToWall ? back : ahead);
        Put(Target(), wall - dir * at.target, backToWall ? ahead : back);
        // Both partners far off at the other end.
        Put(Friend(), -wall * 0.8f, ahead);
        Put(Other(), -wall * 0.7f, back);
        Ticks(2);
        Cast(c);
        if (HasFatalFailure()) return;
        WallWatch walls;
        for (int t = 0; t < 180; ++t) {
          Ticks(1);
          walls.Observe(t / 60.0);
        }
        for (const std::string& line : walls.Lines()) ADD_FAILURE() << line;
        if (!Caster() || !Target()) Arena(lineup);  // a knock-out took one off the stage
        if (HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace sl::test
