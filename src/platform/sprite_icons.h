// The game's named pictures, drawn from shapes so that every backend shows the same ones:
// the round touch buttons with their signs ("btn_attack", "btn_left", "btn_pause" ...) and a few
// plain forms ("circle", "panel"). "wide_<sign>" is a wide labelled button with the sign at its
// left end (replay, door, play, close, share, rate, video, yes, no, rank). Returns false for a
// name it does not know (nothing is drawn).
#pragma once
#include <string>

#include "platform/render.h"

namespace sl {

bool DrawBuiltinSprite(Canvas& canvas, const std::string& name, const Rect& r, Color tint);

}  // namespace sl
