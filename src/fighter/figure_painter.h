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

void DrawFigure(Canvas& canvas, const Camera2D& camera, const FighterFigure& figure);
// Every figure on an active object, in creation order.
void DrawFigures(Canvas& canvas, const Camera2D& camera);

}  // namespace sl
