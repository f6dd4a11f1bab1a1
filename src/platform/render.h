// The drawing interface the backends implement (the window's renderer, the headless PNG
// writer). Coordinates are screen pixels, origin bottom left, like input. Game code draws
// only through this, so it never changes with the backend.
#pragma once
#include <string>
#include <vector>

#include "platform/rect.h"
#include "platform/vec.h"

namespace sl {

enum class TextAlign { Left, Center, Right };

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void Clear(Color c) = 0;
  virtual void FillRect(const Rect& r, Color c) = 0;
  virtual void DrawRect(const Rect& r, Color c, float thickness) = 0;
  // Lines and outlines are built from filled shapes, the same for every backend.
  virtual void DrawLine(Vec2 a, Vec2 b, Color c, float thickness);
  // Points in order around the outline; filled as a simple (not self-crossing) polygon.
  virtual void FillPolygon(const std::vector<Vec2>& points, Color c) = 0;
  virtual void DrawPolygon(const std::vector<Vec2>& points, Color c, float thickness);
  virtual void FillCircle(Vec2 centre, float radius, Color c) = 0;
  // A named picture stretched over r (icons, backgrounds); unknown names draw nothing.
  virtual void DrawSprite(const std::string& name, const Rect& r, Color tint) = 0;
  // Text with its baseline box in r, size in pixels.
  virtual void DrawText(const std::string& text, const Rect& r, float size, Color c,
                        TextAlign align) = 0;
  virtual Vec2 MeasureText(const std::string& text, float size) const = 0;
  // Clipping to a rectangle (a scroll view, a bar's fill); pops restore the previous one.
  virtual void PushClip(const Rect& r) = 0;
  virtual void PopClip() = 0;
};

// How a line is built from filled shapes, the same for every backend: the four corners
// around it in order, or for a line of no length a dot of radius half at its start.
struct LineShape {
  Vec2 quad[4];
  float half;
  bool dot;
};
LineShape ShapeOfLine(Vec2 a, Vec2 b, float thickness);

// Draws nothing; for runs without a window or picture.
class NullCanvas : public Canvas {
 public:
  NullCanvas(int width = 1280, int height = 720) : w_(width), h_(height) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void Clear(Color) override {}
  void FillRect(const Rect&, Color) override {}
  void DrawRect(const Rect&, Color, float) override {}
  void DrawLine(Vec2, Vec2, Color, float) override {}
  void FillPolygon(const std::vector<Vec2>&, Color) override {}
  void DrawPolygon(const std::vector<Vec2>&, Color, float) override {}
  void FillCircle(Vec2, float, Color) override {}
  void DrawSprite(const std::string&, const Rect&, Color) override {}
  void DrawText(const std::string&, const Rect&, float, Color, TextAlign) override {}
  Vec2 MeasureText(const std::string& text, float size) const override {
    return {0.5f * size * static_cast<float>(text.size()), size};
  }
  void PushClip(const Rect&) override {}
  void PopClip() override {}

 private:
  int w_, h_;
};

}  // namespace sl
