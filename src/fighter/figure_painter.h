// Draws the fighters' figures: each part's shape posed by the animator's current pose,
// placed by the object's transform (so it mirrors with facing and follows scale), with a
// dark edge so the silhouette reads against any stage. Figures join the world on the
// "Fighter" sorting layer through the scene painter.
#pragma once
#include <vector>

#include "fighter/fighter_figure.h"

namespace sl {

class Canvas;
class Camera2D;

// The outline of one placed part in the object's frame (facing right), around its edge.
std::vector<Vec2> PartOutline(const PlacedPart& p);
// The same into out (emptied first), the shape's own outline kept from earlier frames.
void PartOutline(const PlacedPart& p, std::vector<Vec2>& out);

// dx shifts the drawing only (world units along x); the body stays where it is.
void DrawFigure(Canvas& canvas, const Camera2D& camera, const FighterFigure& figure, float dx = 0);
// Every figure on an active object: the fighters that act (strike or cast) in front of the
// rest, and two that stand in one place drawn a little apart, so neither hides in the other.
// The player's own fighter wears a small marker over its head.
void DrawFigures(Canvas& canvas, const Camera2D& camera);

struct FigureSlot {
  float x = 0;          // where the body stands
  bool acting = false;  // striking or casting
};
// Drawing offsets (world x) that keep figures at least `apart` from each other on screen,
// each moved by half of what its pair lacks and by no more than `apart` / 2 in all.
std::vector<float> DrawingOffsets(const std::vector<FigureSlot>& slots, float apart);

}  // namespace sl
