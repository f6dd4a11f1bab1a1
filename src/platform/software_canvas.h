// A Canvas that draws into memory: 8-bit RGBA pixels, blended source-over. The headless
// backend uses it for screenshots, tests read its pixels. Text uses the window's typeface;
// only where that font is not installed a small built-in pixel font stands in.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/draw_view.h"
#include "platform/render.h"
#include "platform/window_seam.h"

namespace sl {

struct TextMask;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

class SoftwareCanvas : public Canvas {
 public:
  SoftwareCanvas(int width, int height);
  // Paints straight into another's memory (a window's surface): rows from the top, pitch
  // bytes apart, four bytes a pixel, blue first when bgra. The memory must outlive the canvas.
  SoftwareCanvas(std::uint8_t* pixels, int width, int height, int pitch, bool bgra);

  int width() const override { return w_; }
  int height() const override { return h_; }

  void Clear(Color c) override;
  void FillRect(const Rect& r, Color c) override;
  void DrawRect(const Rect& r, Color c, float thickness) override;
  void DrawLine(Vec2 a, Vec2 b, Color c, float thickness) override;
  void FillPolygon(const std::vector<Vec2>& points, Color c) override;
  void DrawPolygon(const std::vector<Vec2>& points, Color c, float thickness) override;
  void FillCircle(Vec2 centre, float radius, Color c) override;
  void DrawSprite(const std::string& name, const Rect& r, Color tint) override;
  void DrawText(const std::string& text, const Rect& r, float size, Color c,
                TextAlign align) override;
  Vec2 MeasureText(const std::string& text, float size) const override;
  void PushClip(const Rect& r) override;
  void PopClip() override;

  // A written frame drawn as ReplayDrawView draws it, to the same pixels, but rects and
  // clears paint only what no later opaque rect or clear paints over: a battle's sky and
  // ground are otherwise several passes over the whole surface.
  void Replay(const SlDrawView& view);

  // The pixel whose lower-left corner is (x, y), origin bottom left.
  Rgba At(int x, int y) const;
  // Rows from the top, as image files store them.
  std::vector<std::uint8_t> TopDownRgba() const;
  // The same rows into memory of another's (a texture's), pitch bytes apart; bgra swaps red
  // and blue, as most windows keep their pixels.
  void CopyTopDown(std::uint8_t* out, int pitch, bool bgra = false) const;

 private:
  struct Span {
    int x0, x1, y0, y1;  // pixel box, end exclusive
  };
  // A colour ready for blending: its bytes and its opacity out of 256.
  struct Paint {
    Rgba rgba;
    int alpha = 256;
  };
  Paint ToPaint(Color c) const;
  Rgba Stored(Rgba c) const { return swapRB_ ? Rgba{c.b, c.g, c.r, c.a} : c; }  // both ways
  Rgba* Row(int y) {
    if (!bottom_) return px_.data() + static_cast<std::size_t>(y) * w_;
    return reinterpret_cast<Rgba*>(bottom_ + static_cast<std::ptrdiff_t>(y) * rowStep_);
  }
  const Rgba* Row(int y) const { return const_cast<SoftwareCanvas*>(this)->Row(y); }
  // A polygon edge from a to b that crosses the centres of rows r0 to r1 (exclusive), its
  // crossings from crossings_[at] on.
  struct Edge {
    float ax, ay, dx, dy;
    int r0, r1;
    std::size_t at;
  };
  // A rect or clear of a written frame, with the box of it that stays in sight.
  struct Fill {
    std::uint32_t command;
    Span span, shown;
    bool covers;  // paints every pixel of span over, whatever was there
  };
  Span Clipped(float x0, float y0, float x1, float y1) const;
  Span Bound() const { return clips_.empty() ? Span{0, w_, 0, h_} : clips_.back(); }
  void FillRow(int y, int x0, int x1, const Paint& p);  // x1 exclusive, already clipped
  void FillBox(const Span& s, const Paint& p);
  void FillPoints(const Vec2* pts, std::size_t n, const Paint& p);
  static void EdgeCrossings(const Edge& e, int* out);
  void PlanFills(const SlDrawView& view);
  void DrawMask(const TextMask& mask, const Rect& r, Color c, TextAlign align);

  int w_, h_;
  std::vector<Rgba> px_;            // bottom row first, unless painting into another's memory
  std::uint8_t* bottom_ = nullptr;  // another's bottom row, or none (px_ holds the pixels)
  std::ptrdiff_t rowStep_ = 0;      // bytes from that row to the one above
  bool swapRB_ = false;
  std::vector<Span> clips_;
  std::vector<Edge> edges_;     // FillPolygon's, kept between calls
  std::vector<int> crossings_;  // the first pixel at or right of each
  std::vector<std::uint32_t> active_;
  std::vector<int> row_;
  std::vector<Fill> fills_;    // Replay's
  std::vector<Span> covered_;  // a row's x0..x1 later painted over, by row
  DrawScratch scratch_;
};

}  // namespace sl
