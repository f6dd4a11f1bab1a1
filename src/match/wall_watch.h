// Watches the living fighters against the stage's walls and keeps every stretch of time one
// of them stood past a wall's inner face (how far at most, from when to when): the walls and
// the walking limits should keep everyone in, so a soak reports any such stretch.
#pragma once
#include <string>
#include <vector>

namespace sl {

struct WallExcursion {
  std::string fighter;
  float farthest = 0;       // metres past the inner face
  double from = 0, to = 0;  // seconds of game time
};

class WallWatch {
 public:
  // One look at the battle scene's fighters and walls, at that moment of the match.
  void Observe(double seconds);
  const std::vector<WallExcursion>& excursions() const { return done_; }
  // "past a wall: Plumbek 3.2 m, 10.9 s to 13.2 s", one line per stretch.
  std::vector<std::string> Lines() const;

 private:
  struct Open {
    const void* fighter;
    WallExcursion e;
    bool seen;
  };
  std::vector<Open> open_;
  std::vector<WallExcursion> done_;
};

}  // namespace sl
