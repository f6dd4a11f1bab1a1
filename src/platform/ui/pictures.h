// Pictures drawn by code under a name (a fighter's portrait posed from its figure, a stage's
// preview). An image whose sprite names one is drawn by it; other names go to the canvas's
// own pictures. Names are shared by every run of the program.
#pragma once
#include <functional>
#include <string>

#include "platform/rect.h"

namespace sl {

class Canvas;

using PictureDraw = std::function<void(Canvas& canvas, const Rect& screenRect, Color tint)>;

// A later registration under the same name replaces the earlier one.
void RegisterPicture(const std::string& name, PictureDraw draw);
bool HasPicture(const std::string& name);
// Draws the named picture when one is registered; false otherwise.
bool DrawPicture(const std::string& name, Canvas& canvas, const Rect& screenRect, Color tint);

}  // namespace sl
