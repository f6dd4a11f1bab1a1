// Fighter portraits drawn from each fighter's own figure: the head and shoulders of its
// "Idle" pose (its rest when it has none), framed in the picture's rectangle.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/rect.h"
#include "platform/vec.h"

namespace sl {

class Canvas;
class Scene;
struct Figure;

inline constexpr char kPortraitPrefix[] = "portrait/";
inline std::string PortraitName(const std::string& templateName) {
  return kPortraitPrefix + templateName;
}

// The portrait of a fighter's copy in its second palette: the portrait's name and this.
inline constexpr char kSecondPaletteSuffix[] = "/second";

// Registers the picture "portrait/<name>" for every template that carries a figure (and
// "portrait/<name>/second" when it has a second palette); returns the first names.
std::vector<std::string> RegisterFighterPortraits(const Scene& templates);

// A portrait's parts outlined in the figure's own space, with what frames them.
struct PortraitShape {
  struct Part {
    std::vector<Vec2> outline;
    Color color;
  };
  std::vector<Part> parts;  // visible ones, in drawing order
  Vec2 top;                 // the framed part's top centre
  float focusHeight = 0;    // the framed part's height
  float share = 0;          // of the picture's height the framed part fills
};
PortraitShape ShapePortrait(const Figure& figure, const Pose& pose);

// Draws the figure's head and shoulders in the pose, fitted into r; tint multiplies.
void DrawPortrait(Canvas& canvas, const Figure& figure, const Pose& pose, const Rect& r,
                  Color tint);
void DrawPortrait(Canvas& canvas, const PortraitShape& shape, const Rect& r, Color tint);

}  // namespace sl
