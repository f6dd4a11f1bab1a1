// Fighter portraits drawn from each fighter's own figure: the head and shoulders of its
// "Idle" pose (its rest when it has none), framed in the picture's rectangle.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/rect.h"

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

// Draws the figure's head and shoulders in the pose, fitted into r; tint multiplies.
void DrawPortrait(Canvas& canvas, const Figure& figure, const Pose& pose, const Rect& r,
                  Color tint);

}  // namespace sl
