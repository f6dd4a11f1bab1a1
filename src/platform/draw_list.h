// A frame written down instead of drawn: the game paints into it, and the window draws it
// afterwards on the real canvas, call for call (on a thread of its own, the pixels never
// pass through the tick's core). Text is measured with the game's typeface, as every canvas
// measures it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_view.h"
#include "platform/render.h"
#include "platform/window_seam.h"

namespace sl {

class DrawList : public Canvas {
 public:
  // Empties the list for a frame of this size (the window's output when the frame began).
  void Reset(int width, int height);
  // Draws everything recorded, in order, on another canvas.
  void Replay(Canvas& canvas) const;
  // The calls in their plain form, valid until the list changes.
  SlDrawView View() const;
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
  void Add(SlDrawOp op, const Rect& box, Color c, float value = 0);
  void AddPoints(SlDrawOp op, const std::vector<Vec2>& points, Color c, float value);
  void AddChars(SlDrawOp op, const std::string& chars, const Rect& box, Color c, float value,
                TextAlign align);

  int w_ = 1, h_ = 1;
  std::vector<SlDrawCommand> commands_;
  std::vector<SlPoint> points_;
  std::string chars_;
  mutable DrawScratch scratch_;  // Replay's, kept between frames
};

}  // namespace sl
