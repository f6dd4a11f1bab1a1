/*
 * Records canvas calls as a list of commands and plays them back in the same order on another
 * canvas. Fixed-size arguments sit in the command itself; polygon points and characters go into
 * two shared pools, where the command keeps a start and a count. Reset empties all three for a new
 * recording, while Replay leaves them untouched, so one recording can be played several times.
 */
#include "platform/sdl/draw_list.h"

#include <algorithm>

#include "platform/game_font.h"
#include "platform/pixel_font.h"

namespace sl {

void DrawList::Reset(int width, int height) {
  // A window of 0 by 0 is recorded as 1 by 1, so the size is never zero or negative.
  w_ = std::max(1, width);
  h_ = std::max(1, height);
  commands_.clear();
  points_.clear();
  chars_.clear();
}

void DrawList::Add(Op op, const Rect& box, Color c, float value) {
  commands_.push_back({op, TextAlign::Left, box, c, value, 0, 0});
}

void DrawList::AddPoints(Op op, const std::vector<Vec2>& points, Color c, float value) {
  // Built before the insert, while the pool's size is still the start of the new points: with 4
  // stored and 3 added, from is 4 and count is 3. Indices stay right when the pool grows and
  // moves, which pointers would not.
  Command cmd{op,
              TextAlign::Left,
              {},
              c,
              value,
              static_cast<std::uint32_t>(points_.size()),
              static_cast<std::uint32_t>(points.size())};
  points_.insert(points_.end(), points.begin(), points.end());
  commands_.push_back(cmd);
}

void DrawList::AddChars(Op op, const std::string& chars, const Rect& box, Color c, float value,
                        TextAlign align) {
  // The start is read before the append below, as in AddPoints.
  commands_.push_back({op, align, box, c, value, static_cast<std::uint32_t>(chars_.size()),
                       static_cast<std::uint32_t>(chars.size())});
  chars_ += chars;
}

void DrawList::Clear(Color c) { Add(Op::Clear, {}, c); }
void DrawList::FillRect(const Rect& r, Color c) { Add(Op::FillRect, r, c); }
void DrawList::DrawRect(const Rect& r, Color c, float t) { Add(Op::DrawRect, r, c, t); }
void DrawList::DrawLine(Vec2 a, Vec2 b, Color c, float t) {
  // The box holds two end points here, with b in the place of width and height; Replay unpacks it
  // the same way, so both must change together.
  Add(Op::DrawLine, {a.x, a.y, b.x, b.y}, c, t);
}
void DrawList::FillPolygon(const std::vector<Vec2>& points, Color c) {
  AddPoints(Op::FillPolygon, points, c, 0);
}
void DrawList::DrawPolygon(const std::vector<Vec2>& points, Color c, float t) {
  AddPoints(Op::DrawPolygon, points, c, t);
}
void DrawList::FillCircle(Vec2 centre, float radius, Color c) {
  // The centre takes the box's corner and the radius travels as value.
  Add(Op::FillCircle, {centre.x, centre.y, 0, 0}, c, radius);
}
void DrawList::DrawSprite(const std::string& name, const Rect& r, Color tint) {
  AddChars(Op::DrawSprite, name, r, tint, 0, TextAlign::Left);
}
void DrawList::DrawText(const std::string& text, const Rect& r, float size, Color c,
                        TextAlign align) {
  AddChars(Op::DrawText, text, r, c, size, align);
}
void DrawList::PushClip(const Rect& r) { Add(Op::PushClip, r, {}); }
void DrawList::PopClip() { Add(Op::PopClip, {}, {}); }

Vec2 DrawList::MeasureText(const std::string& text, float size) const {
  // Answered at once instead of recorded, because the caller needs the size while laying out.
  if (GameFont::Shared().available()) return GameFont::Shared().Measure(text, size);
  // As the canvases measure the built-in letters where the typeface is missing.
  const float unit = size / kGlyphLineRows;
  // Bytes that IsSilentByte accepts take up no width.
  const float n = static_cast<float>(text.size() - static_cast<std::size_t>(std::count_if(
                                                       text.begin(), text.end(), IsSilentByte)));
  // The gap after the last letter is dropped: three letters are 3 * kGlyphAdvance - 1 units wide.
  // Without the test, empty text would come out one unit below zero.
  return {n > 0 ? (n * kGlyphAdvance - 1) * unit : 0, size};
}

void DrawList::Replay(Canvas& canvas) const {
  for (const Command& cmd : commands_) {
    const Rect& b = cmd.box;
    switch (cmd.op) {
      case Op::Clear:
        canvas.Clear(cmd.color);
        break;
      case Op::FillRect:
        canvas.FillRect(b, cmd.color);
        break;
      case Op::DrawRect:
        canvas.DrawRect(b, cmd.color, cmd.value);
        break;
      case Op::DrawLine:
        // w and h are the second end point, not a size.
        canvas.DrawLine({b.x, b.y}, {b.w, b.h}, cmd.color, cmd.value);
        break;
      case Op::FillPolygon:
      case Op::DrawPolygon:
        // The canvas takes a whole vector, so the command's slice of the pool is copied into a
        // reused buffer. Outlines are passed on as outlines, leaving the target canvas to build
        // them its own way.
        polygon_.assign(points_.begin() + cmd.from, points_.begin() + cmd.from + cmd.count);
        if (cmd.op == Op::FillPolygon)
          canvas.FillPolygon(polygon_, cmd.color);
        else
          canvas.DrawPolygon(polygon_, cmd.color, cmd.value);
        break;
      case Op::FillCircle:
        canvas.FillCircle({b.x, b.y}, cmd.value, cmd.color);
        break;
      case Op::DrawSprite:
      case Op::DrawText:
        // Cuts the name or text back out of the pool by start and count.
        text_.assign(chars_, cmd.from, cmd.count);
        if (cmd.op == Op::DrawSprite)
          canvas.DrawSprite(text_, b, cmd.color);
        else
          canvas.DrawText(text_, b, cmd.value, cmd.color, cmd.align);
        break;
      case Op::PushClip:
        // Clips are replayed just as recorded, so a push without its pop stays in force on the
        // target.
        canvas.PushClip(b);
        break;
      case Op::PopClip:
        canvas.PopClip();
        break;
    }
  }
}

}  // namespace sl
