// A frame written down instead of drawn: the game's thread paints into it, and the window's
// thread draws it afterwards on the real canvas, call for call, so that the pixels never
// pass through the tick's core. Text is measured with the game's typeface, as every canvas
// measures it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render.h"

namespace sl {

class DrawList : public Canvas {
 public:
  // Empties the list for a frame of this size (the window's output when the frame began).
  void Reset(int width, int height);
  // Draws everything recorded, in order, on another canvas.
  void Replay(Canvas& canvas) const;
  std::size_t size() const { return commands_.size(); }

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

 private:
  enum class Op : std::uint8_t {
    Clear,
    FillRect,
    DrawRect,
    DrawLine,
    FillPolygon,
    DrawPolygon,
    FillCircle,
    DrawSprite,
    DrawText,
    PushClip,
    PopClip,
  };
  // One call: a box (or a line's two ends, a circle's centre), a colour, one number
  // (thickness, radius, text size), and a run of points or characters kept alongside.
  struct Command {
    Op op;
    TextAlign align = TextAlign::Left;
    Rect box;
    Color color;
    float value = 0;
    std::uint32_t from = 0, count = 0;
  };
  void Add(Op op, const Rect& box, Color c, float value = 0);
  void AddPoints(Op op, const std::vector<Vec2>& points, Color c, float value);
  void AddChars(Op op, const std::string& chars, const Rect& box, Color c, float value,
                TextAlign align);

  int w_ = 1, h_ = 1;
  std::vector<Command> commands_;
  std::vector<Vec2> points_;
  std::string chars_;
  // Replay's scratch, kept between frames.
  mutable std::vector<Vec2> polygon_;
  mutable std::string text_;
};

}  // namespace sl
