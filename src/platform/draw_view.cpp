/*
 * Walks a view's commands from first to last and makes the matching canvas call for each, reading
 * points and characters out of the view's shared arrays by start and count.
 */
#include "platform/draw_view.h"

namespace sl {

void ReplayDrawView(const SlDrawView& view, Canvas& canvas, DrawScratch& scratch) {
  for (std::uint32_t i = 0; i < view.commandCount; ++i) {
    const SlDrawCommand& cmd = view.commands[i];
    // A line reads these four numbers as its two ends, and a circle uses just the first two.
    const Rect b{cmd.box[0], cmd.box[1], cmd.box[2], cmd.box[3]};
    const Color c{cmd.color[0], cmd.color[1], cmd.color[2], cmd.color[3]};
    switch (cmd.op) {
      case SL_DRAW_CLEAR:
        canvas.Clear(c);
        break;
      case SL_DRAW_FILL_RECT:
        canvas.FillRect(b, c);
        break;
      case SL_DRAW_DRAW_RECT:
        canvas.DrawRect(b, c, cmd.value);
        break;
      case SL_DRAW_DRAW_LINE:
        canvas.DrawLine({b.x, b.y}, {b.w, b.h}, c, cmd.value);
        break;
      case SL_DRAW_FILL_POLYGON:
      case SL_DRAW_DRAW_POLYGON:
        // Overwritten for each polygon; shrinking keeps the storage, so a polygon no larger than
        // an earlier one needs no allocation.
        scratch.polygon.resize(cmd.count);
        for (std::uint32_t k = 0; k < cmd.count; ++k)
          scratch.polygon[k] = {view.points[cmd.from + k].x, view.points[cmd.from + k].y};
        if (cmd.op == SL_DRAW_FILL_POLYGON)
          canvas.FillPolygon(scratch.polygon, c);
        else
          canvas.DrawPolygon(scratch.polygon, c, cmd.value);
        break;
      case SL_DRAW_FILL_CIRCLE:
        canvas.FillCircle({b.x, b.y}, cmd.value, c);
        break;
      case SL_DRAW_DRAW_SPRITE:
      case SL_DRAW_DRAW_TEXT:
        // Copied because the canvas takes a std::string, while the view has just a run of
        // characters.
        scratch.text.assign(view.chars + cmd.from, cmd.count);
        if (cmd.op == SL_DRAW_DRAW_SPRITE)
          canvas.DrawSprite(scratch.text, b, c);
        else
          canvas.DrawText(scratch.text, b, cmd.value, c, static_cast<TextAlign>(cmd.align));
        break;
      case SL_DRAW_PUSH_CLIP:
        canvas.PushClip(b);
        break;
      case SL_DRAW_POP_CLIP:
        canvas.PopClip();
        break;
      // An op not listed above is skipped, and the rest of the frame is still drawn.
      default:
        break;
    }
  }
}

}  // namespace sl
