#include "platform/software_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/game_font.h"
#include "platform/pixel_font.h"
#include "platform/sprite_icons.h"

namespace sl {

namespace {
std::uint8_t ToByte(float v) {
  // Clamping first keeps the cast in range: 0.5 gives 128, and 1.7 gives 255.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// n copies of one pixel: short runs (most of a shape's rows) word by word, long ones by
// doubling copies of what is done, which run at memcpy's speed.
void FillPixels(Rgba* out, int n, Rgba c) {
  std::uint32_t one;
  std::memcpy(&one, &c, sizeof one);
  const std::uint64_t two = one | std::uint64_t{one} << 32;
  auto* bytes = reinterpret_cast<unsigned char*>(out);
  const int first = std::min(n, 32);
  int i = 0;
  for (; i + 2 <= first; i += 2) std::memcpy(bytes + 4 * i, &two, sizeof two);
  if (i < first) std::memcpy(bytes + 4 * i, &one, sizeof one);
  for (int done = first; done < n;) {
    const int step = std::min(done, n - done);
    std::memcpy(out + done, out, static_cast<std::size_t>(step) * sizeof(Rgba));
    done += step;
  }
}

// Source over: s at opacity a (1..255 of 256) onto d.
void Blend(Rgba& d, Rgba s, int a) {
  const int keep = 256 - a;
  d.r = static_cast<std::uint8_t>((s.r * a + d.r * keep) >> 8);
  d.g = static_cast<std::uint8_t>((s.g * a + d.g * keep) >> 8);
  d.b = static_cast<std::uint8_t>((s.b * a + d.b * keep) >> 8);
  d.a = static_cast<std::uint8_t>((255 * a + d.a * keep) >> 8);
}

// ceil(v - 0.5) as an int, the first pixel whose centre lies at or right of v; far-off
// values are held well inside int's range.
int FirstCentreFrom(float v) {
  v -= 0.5f;
  v = v > -1e9f ? (v < 1e9f ? v : 1e9f) : -1e9f;
  const int i = static_cast<int>(v);
  return i + (static_cast<float>(i) < v);
}

// The first row whose centre (y + 0.5) lies at or above v, held to lo..hi (small numbers,
// where v - 0.5 is exact).
int FirstRowFrom(float v, int lo, int hi) {
  if (v <= static_cast<float>(lo) + 0.5f) return lo;
  if (v > static_cast<float>(hi) - 0.5f) return hi;
  const float t = v - 0.5f;
  const int i = static_cast<int>(t);
  return i + (static_cast<float>(i) < t);
}
}  // namespace

// The first pixel at or right of the edge's crossing on each of its rows: FirstCentreFrom()
// of the crossing, four rows at a time where the processor can (the same float operations
// as one by one, so the same numbers).
void SoftwareCanvas::EdgeCrossings(const Edge& e, int* out) {
  const int count = e.r1 - e.r0;
#if defined(__SSE2__)
  // Whole fours: the rows past the edge's last (their numbers unused) cost nothing extra.
  const __m128 ax = _mm_set1_ps(e.ax), ay = _mm_set1_ps(e.ay), dx = _mm_set1_ps(e.dx),
               dy = _mm_set1_ps(e.dy), half = _mm_set1_ps(0.5f), lo = _mm_set1_ps(-1e9f),
               hi = _mm_set1_ps(1e9f);
  for (int k = 0; k < count; k += 4) {
    const __m128i row = _mm_add_epi32(_mm_set1_epi32(e.r0 + k), _mm_setr_epi32(0, 1, 2, 3));
    const __m128 cy = _mm_add_ps(_mm_cvtepi32_ps(row), half);
    const __m128 x = _mm_add_ps(ax, _mm_mul_ps(_mm_div_ps(_mm_sub_ps(cy, ay), dy), dx));
    const __m128 v = _mm_min_ps(_mm_max_ps(_mm_sub_ps(x, half), lo), hi);  // not a number: lo
    const __m128i i = _mm_cvttps_epi32(v);
    const __m128i up = _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(i), v));  // -1 or 0
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_sub_epi32(i, up));
  }
#else
  for (int k = 0; k < count; ++k)
    out[k] = FirstCentreFrom(e.ax + (static_cast<float>(e.r0 + k) + 0.5f - e.ay) / e.dy * e.dx);
#endif
}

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

SoftwareCanvas::Span SoftwareCanvas::Clipped(float x0, float y0, float x1, float y1) const {
  // A pixel is covered when its centre is inside.
  Span s{FirstCentreFrom(x0), FirstCentreFrom(x1), FirstCentreFrom(y0), FirstCentreFrom(y1)};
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
  // Blend() for a run, its products worked out once.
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

void SoftwareCanvas::FillBox(const Span& s, const Paint& p) {
  for (int y = s.y0; y < s.y1; ++y) FillRow(y, s.x0, s.x1, p);
}

void SoftwareCanvas::FillRect(const Rect& r, Color c) {
  if (c.a <= 0) return;
  FillBox(Clipped(r.x, r.y, r.xMax(), r.yMax()), ToPaint(c));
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

void SoftwareCanvas::DrawLine(Vec2 a, Vec2 b, Color c, float thickness) {
  const LineShape s = ShapeOfLine(a, b, thickness);
  if (s.dot)
    FillCircle(a, s.half, c);
  else if (c.a > 0)
    FillPoints(s.quad, 4, ToPaint(c));
}

void SoftwareCanvas::DrawPolygon(const std::vector<Vec2>& pts, Color c, float thickness) {
  const Paint paint = ToPaint(c);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const LineShape s = ShapeOfLine(pts[i], pts[(i + 1) % pts.size()], thickness);
    if (s.dot)
      FillCircle(pts[i], s.half, c);
    else if (c.a > 0)
      FillPoints(s.quad, 4, paint);
  }
}

void SoftwareCanvas::FillPolygon(const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3 || c.a <= 0) return;
  FillPoints(pts.data(), pts.size(), ToPaint(c));
}

// Even-odd scanlines through the pixel centres. Each edge is taken only on the rows it
// crosses, and its crossing is worked out as a + (cy - a.y) / (b.y - a.y) * (b.x - a.x) on
// each of them (not stepped along, so every crossing is the same float however the polygon
// is drawn), all of an edge's rows in one loop the compiler can do four at a time.
void SoftwareCanvas::FillPoints(const Vec2* pts, std::size_t n, const Paint& paint) {
  float lo = pts[0].y, hi = pts[0].y;
  float far = 0;
  for (std::size_t i = 0; i < n; ++i) {
    lo = std::min(lo, pts[i].y), hi = std::max(hi, pts[i].y);
    far = std::max({far, std::fabs(pts[i].x), std::fabs(pts[i].y)});
  }
  // Beyond this (or not a number) crossings could overflow; nothing of the kind is drawn.
  if (!(far < 1e18f)) return;
  const Span rows = Clipped(0, lo, static_cast<float>(w_), hi);
  if (rows.y0 >= rows.y1) return;
  edges_.clear();
  std::size_t crossings = 0;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = pts[j], b = pts[i];
    if (a.y == b.y) continue;  // crosses no row's centre
    // The rows whose centre cy has exactly one end at or below it: min <= cy < max.
    const int r0 = FirstRowFrom(std::min(a.y, b.y), rows.y0, rows.y1);
    const int r1 = FirstRowFrom(std::max(a.y, b.y), rows.y0, rows.y1);
    if (r0 >= r1) continue;
    edges_.push_back({a.x, a.y, b.x - a.x, b.y - a.y, r0, r1, crossings});
    crossings += static_cast<std::size_t>(r1 - r0 + 3) / 4 * 4;  // room for whole fours
  }
  if (edges_.size() < 2) return;
  for (std::size_t i = 1; i < edges_.size(); ++i)  // by first row; few edges, mostly in order
    for (std::size_t k = i; k > 0 && edges_[k].r0 < edges_[k - 1].r0; --k)
      std::swap(edges_[k], edges_[k - 1]);
  // Each crossing as the first pixel at or right of it: the order of crossings is kept (the
  // rounding never reverses two), so a row's spans are the same taken from these.
  crossings_.resize(crossings);
  int* const xs = crossings_.data();
  for (const Edge& e : edges_) EdgeCrossings(e, xs + e.at);
  const Span bound = Bound();
  auto fill = [&](int y, int x0, int x1) {
    FillRow(y, std::max(x0, bound.x0), std::min(x1, bound.x1), paint);
  };
  // Row by row from one change of the edges in play to the next.
  active_.clear();
  std::size_t next = 0;
  for (int y = rows.y0; y < rows.y1;) {
    std::size_t kept = 0;
    for (const std::uint32_t e : active_)
      if (edges_[e].r1 > y) active_[kept++] = e;
    active_.resize(kept);
    for (; next < edges_.size() && edges_[next].r0 <= y; ++next)
      active_.push_back(static_cast<std::uint32_t>(next));
    if (active_.empty() && next == edges_.size()) break;
    int until = next < edges_.size() ? edges_[next].r0 : rows.y1;
    for (const std::uint32_t e : active_) until = std::min(until, edges_[e].r1);
    if (active_.size() == 2) {  // most rows of most shapes
      const Edge &e = edges_[active_[0]], &f = edges_[active_[1]];
      const int* a = xs + e.at;
      const int* b = xs + f.at;
      for (; y < until; ++y) {
        const int xa = a[y - e.r0], xb = b[y - f.r0];
        fill(y, std::min(xa, xb), std::max(xa, xb));
      }
    } else if (active_.size() > 2) {
      for (; y < until; ++y) {
        row_.clear();
        for (const std::uint32_t k : active_) row_.push_back(xs[edges_[k].at + (y - edges_[k].r0)]);
        std::sort(row_.begin(), row_.end());
        for (std::size_t k = 0; k + 1 < row_.size(); k += 2) fill(y, row_[k], row_[k + 1]);
      }
    } else {
      y = until;
    }
  }
}

void SoftwareCanvas::FillCircle(Vec2 o, float radius, Color c) {
  if (radius <= 0 || c.a <= 0) return;
  const Paint paint = ToPaint(c);
  const Span rows = Clipped(0, o.y - radius, static_cast<float>(w_), o.y + radius);
  const Span bound = Bound();
  for (int y = rows.y0; y < rows.y1; ++y) {
    const float dy = y + 0.5f - o.y;
    const float half = std::sqrt(std::max(0.0f, radius * radius - dy * dy));
    FillRow(y, std::max(FirstCentreFrom(o.x - half), bound.x0),
            std::min(FirstCentreFrom(o.x + half), bound.x1), paint);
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
  const int top = h_ - 1 - static_cast<int>(std::floor(static_cast<float>(h_) - y - mask.h));
  const Span bound = Bound();
  const Paint ink = ToPaint(c);
  if (ink.alpha <= 0) return;
  const int from = std::max(0, bound.x0 - left), to = std::min(mask.w, bound.x1 - left);
  for (int row = 0; row < mask.h; ++row) {
    const int py = top - row;
    if (py < bound.y0 || py >= bound.y1) continue;
    Rgba* out = Row(py);
    const std::uint8_t* cover = mask.coverage.data() + static_cast<std::size_t>(row) * mask.w;
    for (int col = from; col < to; ++col) {
      const int a = ink.alpha * cover[col] / 255;
      if (a >= 256)
        out[left + col] = ink.rgba;
      else if (a > 0)
        Blend(out[left + col], ink.rgba, a);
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

void SoftwareCanvas::Replay(const SlDrawView& view) {
  PlanFills(view);
  std::size_t next = 0;
  for (std::uint32_t i = 0; i < view.commandCount; ++i) {
    const SlDrawCommand& cmd = view.commands[i];
    if (next < fills_.size() && fills_[next].command == i) {
      const Span& s = fills_[next++].shown;
      const Color c{cmd.color[0], cmd.color[1], cmd.color[2], cmd.color[3]};
      if (cmd.op == SL_DRAW_CLEAR) {
        const Rgba fill = Stored({ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
        for (int y = s.y0; y < s.y1; ++y) FillPixels(Row(y) + s.x0, s.x1 - s.x0, fill);
      } else {
        FillBox(s, ToPaint(c));
      }
      continue;
    }
    SlDrawView one = view;
    one.commands = &cmd;
    one.commandCount = 1;
    ReplayDrawView(one, *this, scratch_);
  }
}

// Walks the frame's clips forward to learn each rect's pixels, then its rects and clears
// backward, keeping for each row the widest run of pixels later opaque ones paint over (one
// run a row: what is kept is certainly covered, not all that is).
void SoftwareCanvas::PlanFills(const SlDrawView& view) {
  fills_.clear();
  const std::vector<Span> clips = clips_;
  for (std::uint32_t i = 0; i < view.commandCount; ++i) {
    const SlDrawCommand& cmd = view.commands[i];
    const Rect b{cmd.box[0], cmd.box[1], cmd.box[2], cmd.box[3]};
    const Color c{cmd.color[0], cmd.color[1], cmd.color[2], cmd.color[3]};
    if (cmd.op == SL_DRAW_PUSH_CLIP) PushClip(b);
    if (cmd.op == SL_DRAW_POP_CLIP) PopClip();
    if (cmd.op == SL_DRAW_CLEAR) fills_.push_back({i, {0, w_, 0, h_}, {}, true});
    if (cmd.op == SL_DRAW_FILL_RECT && c.a > 0)
      fills_.push_back({i, Clipped(b.x, b.y, b.xMax(), b.yMax()), {}, ToPaint(c).alpha >= 256});
  }
  clips_ = clips;
  covered_.assign(static_cast<std::size_t>(h_), Span{0, 0, 0, 0});
  for (auto it = fills_.rbegin(); it != fills_.rend(); ++it) {
    const Span s = it->span;
    Span shown{s.x1, s.x0, s.y1, s.y0};
    if (s.x0 >= s.x1 || s.y0 >= s.y1) {
      it->shown = {0, 0, 0, 0};
      continue;
    }
    for (int y = s.y0; y < s.y1; ++y) {
      const Span& over = covered_[static_cast<std::size_t>(y)];
      int from = s.x0, to = s.x1;  // the row's pixels left in sight, end to end
      if (over.x0 < over.x1 && over.x0 < s.x1 && s.x0 < over.x1) {
        const bool left = s.x0 < over.x0, right = over.x1 < s.x1;
        if (!left && !right) continue;
        if (!left) from = over.x1;
        if (!right) to = over.x0;
      }
      shown = {std::min(shown.x0, from), std::max(shown.x1, to), std::min(shown.y0, y),
               std::max(shown.y1, y + 1)};
    }
    it->shown = shown.x0 < shown.x1 ? shown : Span{0, 0, 0, 0};
    if (!it->covers) continue;
    for (int y = s.y0; y < s.y1; ++y) {
      Span& over = covered_[static_cast<std::size_t>(y)];
      if (over.x0 >= over.x1 ||
          (s.x1 - s.x0 > over.x1 - over.x0 && (s.x0 > over.x1 || over.x0 > s.x1)))
        over.x0 = s.x0, over.x1 = s.x1;
      else if (s.x0 <= over.x1 && over.x0 <= s.x1)
        over.x0 = std::min(over.x0, s.x0), over.x1 = std::max(over.x1, s.x1);
    }
  }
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
