/*
 * Paints the sky as stacked bands, each coloured at its midpoint and one pixel taller to cover
 * seams.
 */
#include "match/stage_paint.h"

namespace sl {

void PaintSky(Canvas& canvas, const Rect& r, Color bottom, Color top, int bands, Color tint) {
  for (int i = 0; i < bands; ++i) {
    const float t = (i + 0.5f) / bands;
    canvas.FillRect({r.x, r.y + r.h * i / bands, r.w, r.h / bands + 1},
                    Tinted(Mix(bottom, top, t), tint));
  }
}

}  // namespace sl
