/*
 * Rasterises rectangles, polygons, circles, sprites and text into 4-byte pixels, held by the
 * canvas itself or borrowed from a caller. Coordinates have y going up, with row 0 at the bottom.
 * Shapes are cut to whole pixels inside the innermost clip, their colour is turned once into a
 * Paint in the buffer's byte order, and FillRow then writes or blends each row. The copying
 * methods turn the result into top-down rows.
 */
#include "platform/software_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/game_font.h"
#include "platform/pixel_font.h"
#include "platform/sprite_icons.h"

namespace sl {

namespace {
std::uint8_t ToByte(float v) {
  // Clamping first keeps the cast in range: 0.5 gives 128, and 1.7 gives 255.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// n copies of one pixel: the first few one by one, then doubling copies of what is done, so
// that the long fills of a frame run at memcpy's speed (a loop of 4-byte stores does not).
void FillPixels(Rgba* out, int n, Rgba c) {
  const int first = std::min(n, 8);
  for (int i = 0; i < first; ++i) out[i] = c;
  // For n = 20 this copies 8 pixels and then 4. A step is never longer than what is done, so
  // source and target don't overlap, as memcpy requires.
  for (int done = first; done < n;) {
    const int step = std::min(done, n - done);
    std::memcpy(out + done, out, static_cast<std::size_t>(step) * sizeof(Rgba));
    done += step;
  }
}
}  // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), px_(static_cast<std::size_t>(w_) * h_) {}

// The caller's memory starts with the top row, so row 0 is its last row and each step up goes back
// one pitch. With height 3 and pitch 400, row 0 starts at byte 800. The pixels are borrowed and
// must outlive the painting.
SoftwareCanvas::SoftwareCanvas(std::uint8_t* pixels, int width, int height, int pitch, bool bgra)
    : w_(std::max(1, width)),
      h_(std::max(1, height)),
      bottom_(pixels + static_cast<std::ptrdiff_t>(h_ - 1) * pitch),
      rowStep_(-static_cast<std::ptrdiff_t>(pitch)),
      swapRB_(bgra) {}

// Ends are exclusive: x from 1.5 to 3.5 gives 1 to 3, that is pixels 1 and 2, so shapes sharing an
// edge neither overlap nor leave a gap. The result may be inverted (x0 > x1) when nothing is left;
// callers must treat that as empty.
SoftwareCanvas::Span SoftwareCanvas::Clipped(float x0, float y0, float x1, float y1) const {
  // A pixel is covered when its centre is inside.
  Span s{static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(x1 - 0.5f)),
         static_cast<int>(std::ceil(y0 - 0.5f)), static_cast<int>(std::ceil(y1 - 0.5f))};
  Span bound{0, w_, 0, h_};
  if (!clips_.empty()) bound = clips_.back();
  s.x0 = std::max(s.x0, bound.x0);
  s.y0 = std::max(s.y0, bound.y0);
  s.x1 = std::min(s.x1, bound.x1);
  s.y1 = std::min(s.y1, bound.y1);
  return s;
}

SoftwareCanvas::Paint SoftwareCanvas::ToPaint(Color c) const {
  Paint p;
  p.rgba = Stored({ToByte(c.r), ToByte(c.g), ToByte(c.b), 255});
  // Alpha runs from 0 to 256, not 255, so that opaque is exact and blending can divide with a
  // shift by 8.
  p.alpha = static_cast<int>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 256));
  return p;
}

void SoftwareCanvas::FillRow(int y, int x0, int x1, const Paint& p) {
  if (x0 >= x1 || p.alpha <= 0) return;
  Rgba* row = Row(y);
  if (p.alpha >= 256) {
    FillPixels(row + x0, x1 - x0, p.rgba);
    return;
  }
  // At a = 128, 200 over 100 gives (25600 + 12800) >> 8 = 150. Paint and buffer share one byte
  // order, so channels blend without swapping, and a destination alpha of 255 stays 255.
  const int a = p.alpha, keep = 256 - a;
  const int r = p.rgba.r * a, g = p.rgba.g * a, b = p.rgba.b * a;
  for (int x = x0; x < x1; ++x) {
    Rgba& d = row[x];
    d.r = static_cast<std::uint8_t>((r + d.r * keep) >> 8);
    d.g = static_cast<std::uint8_t>((g + d.g * keep) >> 8);
    d.b = static_cast<std::uint8_t>((b + d.b * keep) >> 8);
    d.a = static_cast<std::uint8_t>((255 * a + d.a * keep) >> 8);
  }
}

void SoftwareCanvas::Clear(Color c) {
  const Rgba fill = Stored({ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
  // Clips are ignored here, and alpha is stored rather than blended. The other rows are copied one
  // by one because a borrowed buffer may have padding between them.
  FillPixels(Row(0), w_, fill);
  for (int y = 1; y < h_; ++y)
    std::memcpy(Row(y), Row(0), static_cast<std::size_t>(w_) * sizeof(Rgba));
}

void SoftwareCanvas::FillRect(const Rect& r, Color c) {
  if (c.a <= 0) return;
  const Paint p = ToPaint(c);
  const Span s = Clipped(r.x, r.y, r.xMax(), r.yMax());
  for (int y = s.y0; y < s.y1; ++y) FillRow(y, s.x0, s.x1, p);
}

void SoftwareCanvas::DrawRect(const Rect& r, Color c, float t) {
  // The cap stops opposite bands overlapping, and the side bands leave out the corners; otherwise
  // a translucent colour would blend twice there. A 10 by 4 box with t = 3 gets t = 2 and sides of
  // no height.
  t = std::min({t, r.w / 2, r.h / 2});
  FillRect({r.x, r.y, r.w, t}, c);
  FillRect({r.x, r.yMax() - t, r.w, t}, c);
  FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
  FillRect({r.xMax() - t, r.y + t, t, r.h - 2 * t}, c);
}

void SoftwareCanvas::HorizontalSpan(int y, float xa, float xb, const Paint& p) {
  // Clipped() for one whole row, without its rounding of the row's own edges.
  const Span bound = clips_.empty() ? Span{0, w_, 0, h_} : clips_.back();
  if (y < bound.y0 || y >= bound.y1) return;
  FillRow(y, std::max(static_cast<int>(std::ceil(xa - 0.5f)), bound.x0),
          std::min(static_cast<int>(std::ceil(xb - 0.5f)), bound.x1), p);
}

void SoftwareCanvas::FillPolygon(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3 || c.a <= 0) return;
  const Paint paint = ToPaint(c);
  float lo = pts[0].y, hi = pts[0].y;
  for (const Vec2& p : pts) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
  // The x range is just filler; this call is for the rows whose centres lie between lo and hi.
  const Span rows = Clipped(0, lo, static_cast<float>(w_), hi);
  std::vector<float>& xs = crossings_;
  for (int y = rows.y0; y < rows.y1; ++y) {
    const float cy = y + 0.5f;
    xs.clear();
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 a = pts[j], b = pts[i];
      // Counting an end exactly on the line as below it makes a shared corner count once where the
      // outline passes through. Horizontal edges fail the test, so the division never meets a zero
      // height.
      if ((a.y <= cy) != (b.y <= cy)) xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up as enter and leave, so a concave shape keeps its gaps and
    // self-overlapping parts follow the even-odd rule.
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) HorizontalSpan(y, xs[k], xs[k + 1], paint);
  }
}

void SoftwareCanvas::FillCircle(Vec2 o, float radius, Color c) {
  if (radius <= 0 || c.a <= 0) return;
  const Paint paint = ToPaint(c);
  const Span rows = Clipped(0, o.y - radius, static_cast<float>(w_), o.y + radius);
  for (int y = rows.y0; y < rows.y1; ++y) {
    const float dy = y + 0.5f - o.y;
    // Radius 5 with dy = 3 gives a half width of 4. The max keeps rounding at the rim from passing
    // a negative number to sqrt.
    const float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
    HorizontalSpan(y, o.x - half, o.x + half, paint);
  }
}

void SoftwareCanvas::DrawSprite(const std::string& name, const Rect& r, Color tint) {
  DrawBuiltinSprite(*this, name, r, tint);
}

Vec2 SoftwareCanvas::MeasureText(const std::string& text, float size) const {
  if (GameFont::Shared().available()) return GameFont::Shared().Measure(text, size);
  const float unit = size / kGlyphLineRows;
  const float n = static_cast<float>(text.size() - static_cast<std::size_t>(std::count_if(
                                                       text.begin(), text.end(), IsSilentByte)));
  // The last glyph has no gap after it, hence one unit less. Silent bytes are left out here just
  // as DrawText skips them, so alignment matches what is drawn.
  return {n > 0 ? (n * kGlyphAdvance - 1) * unit : 0, size};
}

void SoftwareCanvas::DrawText(const std::string& text, const Rect& r, float size, Color c,
                              TextAlign align) {
  if (text.empty() || size <= 0 || c.a <= 0) return;
  if (const auto mask = GameFont::Shared().Render(text, size)) {
    DrawMask(*mask, r, c, align);
    return;
  }
  const float unit = size / kGlyphLineRows;
  const Vec2 extent = MeasureText(text, size);
  float x = r.x;
  if (align == TextAlign::Center) x = r.x + (r.w - extent.x) / 2;
  if (align == TextAlign::Right) x = r.xMax() - extent.x;
  // The glyphs stand on a baseline a line's gap above the middle's lower half.
  const float top = r.y + (r.h + kGlyphRows * unit) / 2;
  for (char ch : text) {
    if (IsSilentByte(ch)) continue;
    const std::uint8_t* rows = GlyphRows(ch);
    // Rows run from the top down and bit 0x10 is the leftmost column; each set bit becomes one
    // square of unit size.
    for (int row = 0; row < kGlyphRows; ++row)
      for (int col = 0; col < kGlyphColumns; ++col)
        if (rows[row] & (0x10 >> col))
          FillRect({x + col * unit, top - (row + 1) * unit, unit, unit}, c);
    x += kGlyphAdvance * unit;
  }
}

// A rendered line placed as the window places it, centred on the box's height.
void SoftwareCanvas::DrawMask(const TextMask& mask, const Rect& r, Color c, TextAlign align) {
  float x = r.x;
  if (align == TextAlign::Center) x = r.x + (r.w - static_cast<float>(mask.w)) / 2;
  if (align == TextAlign::Right) x = r.xMax() - static_cast<float>(mask.w);
  const float y = r.y + (r.h - static_cast<float>(mask.h)) / 2;
  // Whole pixels as the window's renderer takes them: the left edge and the top row cut
  // down in its top-down rows.
  const int left = static_cast<int>(std::floor(x));
  // With h_ = 100, y = 10.25 and a mask 20 high, the floor of 69.75 is 69, so the mask's first row
  // lands on row 30 and its last on 11.
  const int top = h_ - 1 - static_cast<int>(std::floor(static_cast<float>(h_) - y - mask.h));
  Span bound{0, w_, 0, h_};
  if (!clips_.empty()) bound = clips_.back();
  const Paint ink = ToPaint(c);
  for (int row = 0; row < mask.h; ++row) {
    const int py = top - row;
    if (py < bound.y0 || py >= bound.y1) continue;
    for (int col = 0; col < mask.w; ++col) {
      const int px = left + col;
      if (px < bound.x0 || px >= bound.x1) continue;
      const int cover = mask.coverage[static_cast<std::size_t>(row) * mask.w + col];
      if (cover == 0) continue;
      Paint p = ink;
      // Full coverage of 255 keeps an opaque ink at 256, so FillRow still takes its direct path.
      p.alpha = ink.alpha * cover / 255;
      FillRow(py, px, px + 1, p);
    }
  }
}

void SoftwareCanvas::PushClip(const Rect& r) {
  const Span s = Clipped(r.x, r.y, r.xMax(), r.yMax());
  // Clipped already cuts to the current clip, so nested clips can only shrink. Raising the ends to
  // the starts stores a disjoint clip as empty, not inverted.
  clips_.push_back({s.x0, std::max(s.x0, s.x1), s.y0, std::max(s.y0, s.y1)});
}

void SoftwareCanvas::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

Rgba SoftwareCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
  // The same swap that stored the pixel turns it back to red first.
  return Stored(Row(y)[x]);
}

std::vector<std::uint8_t> SoftwareCanvas::TopDownRgba() const {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w_) * h_ * 4);
  CopyTopDown(out.data(), w_ * 4);
  return out;
}

void SoftwareCanvas::CopyTopDown(std::uint8_t* out, int pitch, bool bgra) const {
  static_assert(sizeof(Rgba) == 4);
  const std::size_t row = static_cast<std::size_t>(w_) * sizeof(Rgba);
  // Swapping is needed when the wanted order differs from the stored one; a blue-first buffer
  // asked for blue first is copied as it is.
  bgra = bgra != swapRB_;
  for (int y = h_ - 1; y >= 0; --y, out += pitch) {
    const Rgba* from = Row(y);
    if (!bgra) {
      std::memcpy(out, from, row);
      continue;
    }
    for (int x = 0; x < w_; ++x) {
      std::uint8_t* to = out + 4 * x;
      to[0] = from[x].b, to[1] = from[x].g, to[2] = from[x].r, to[3] = from[x].a;
    }
  }
}

}  // namespace sl
