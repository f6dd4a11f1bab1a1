/*
 * Turns canvas calls into flat commands that can be drawn later. Each drawing call appends one
 * command of fixed size; points and characters go to two shared pools, which a command refers to
 * by start and count. Reset empties all three before a frame, View exposes them as plain pointers,
 * and Replay passes that view to ReplayDrawView, which must unpack each command the way it was
 * packed here.
 */
#include "platform/draw_list.h"

#include <algorithm>

#include "platform/game_font.h"
#include "platform/pixel_font.h"

namespace sl {

// Clearing the vectors keeps their storage, so a list used again for a similar frame need not grow
// them anew. A width or height below 1 is raised to 1.
void DrawList::Reset(int width, int height) {
  w_ = std::max(1, width);
  h_ = std::max(1, height);
  commands_.clear();
  points_.clear();
  chars_.clear();
}

namespace {
SlDrawCommand Command(SlDrawOp op, const Rect& box, Color c, float value) {
  return {static_cast<std::uint8_t>(op),
          0,
          {box.x, box.y, box.w, box.h},
          {c.r, c.g, c.b, c.a},
          value,
          0,
          0};
}
}  // namespace

void DrawList::Add(SlDrawOp op, const Rect& box, Color c, float value) {
  commands_.push_back(Command(op, box, c, value));
}

void DrawList::AddPoints(SlDrawOp op, const std::vector<Vec2>& points, Color c, float value) {
  SlDrawCommand cmd = Command(op, {}, c, value);
  // The start is an index, not a pointer, since the pool may move as it grows. With 4 points
  // already held, a triangle gets from 4 and count 3.
  cmd.from = static_cast<std::uint32_t>(points_.size());
  cmd.count = static_cast<std::uint32_t>(points.size());
  for (Vec2 p : points) points_.push_back({p.x, p.y});
  commands_.push_back(cmd);
}

void DrawList::AddChars(SlDrawOp op, const std::string& chars, const Rect& box, Color c,
                        float value, TextAlign align) {
  SlDrawCommand cmd = Command(op, box, c, value);
  cmd.align = static_cast<std::uint8_t>(align);
  cmd.from = static_cast<std::uint32_t>(chars_.size());
  cmd.count = static_cast<std::uint32_t>(chars.size());
  commands_.push_back(cmd);
  // No terminator separates one entry from the next, so only the count says where a name or text
  // ends.
  chars_ += chars;
}

void DrawList::Clear(Color c) { Add(SL_DRAW_CLEAR, {}, c); }
void DrawList::FillRect(const Rect& r, Color c) { Add(SL_DRAW_FILL_RECT, r, c); }
void DrawList::DrawRect(const Rect& r, Color c, float t) { Add(SL_DRAW_DRAW_RECT, r, c, t); }
void DrawList::DrawLine(Vec2 a, Vec2 b, Color c, float t) {
  // The box carries the second end in its width and height places here, not a size.
  Add(SL_DRAW_DRAW_LINE, {a.x, a.y, b.x, b.y}, c, t);
}
void DrawList::FillPolygon(const std::vector<Vec2>& points, Color c) {
  AddPoints(SL_DRAW_FILL_POLYGON, points, c, 0);
}
void DrawList::DrawPolygon(const std::vector<Vec2>& points, Color c, float t) {
  AddPoints(SL_DRAW_DRAW_POLYGON, points, c, t);
}
void DrawList::FillCircle(Vec2 centre, float radius, Color c) {
  Add(SL_DRAW_FILL_CIRCLE, {centre.x, centre.y, 0, 0}, c, radius);
}
void DrawList::DrawSprite(const std::string& name, const Rect& r, Color tint) {
  AddChars(SL_DRAW_DRAW_SPRITE, name, r, tint, 0, TextAlign::Left);
}
void DrawList::DrawText(const std::string& text, const Rect& r, float size, Color c,
                        TextAlign align) {
  AddChars(SL_DRAW_DRAW_TEXT, text, r, c, size, align);
}
void DrawList::PushClip(const Rect& r) { Add(SL_DRAW_PUSH_CLIP, r, {}); }
void DrawList::PopClip() { Add(SL_DRAW_POP_CLIP, {}, {}); }

Vec2 DrawList::MeasureText(const std::string& text, float size) const {
  if (GameFont::Shared().available()) return GameFont::Shared().Measure(text, size);
  // As the canvases measure the built-in letters where the typeface is missing.
  const float unit = size / kGlyphLineRows;
  // One unit comes off the end: 3 counted letters are 3 * kGlyphAdvance - 1 units wide. With no
  // counted letters the width is 0 rather than negative.
  const float n = static_cast<float>(text.size() - static_cast<std::size_t>(std::count_if(
                                                       text.begin(), text.end(), IsSilentByte)));
  return {n > 0 ? (n * kGlyphAdvance - 1) * unit : 0, size};
}

SlDrawView DrawList::View() const {
  return {w_,
          h_,
          commands_.data(),
          static_cast<std::uint32_t>(commands_.size()),
          points_.data(),
          chars_.data()};
}

void DrawList::Replay(Canvas& canvas) const { ReplayDrawView(View(), canvas, scratch_); }

}  // namespace sl
