// Widget placement: a rectangle anchored in its parent's rectangle (or the whole canvas),
// in units of a 1280 x 720 reference canvas, origin bottom left. The canvas is scaled to
// the screen by one factor that keeps the reference fully visible; on a screen that is not
// 16:9 the canvas grows in the longer direction, so widgets anchored to an edge or corner
// stay on it.
#pragma once
#include "platform/object.h"
#include "platform/rect.h"

namespace sl {

struct CanvasLayout {
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  float scale = 1;                               // screen pixels per canvas unit
  Vec2 size{kReferenceWidth, kReferenceHeight};  // the canvas, in canvas units

  static CanvasLayout ForScreen(int width, int height);
  static CanvasLayout Current();  // for the current engine's screen size
  Vec2 ToCanvas(IVec2 pixel) const { return {pixel.x / scale, pixel.y / scale}; }
  Rect ToScreen(const Rect& r) const {
    return {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
  }
};

class RectTransform : public Component {
  SL_COMPONENT(RectTransform, Component)

 public:
  // Fractions of the parent rectangle (z unused). Equal min and max anchor a point; apart,
  // they stretch the rectangle with the parent.
  Vec3 anchorMin{0.5f, 0.5f};
  Vec3 anchorMax{0.5f, 0.5f};
  Vec3 pivot{0.5f, 0.5f};    // fraction of this rectangle that anchoredPosition places
  Vec3 anchoredPosition;     // offset of the pivot from its anchor point, canvas units
  Vec3 sizeDelta{100, 100};  // size added to the anchors' span, canvas units

  Rect CanvasRect(const CanvasLayout& layout) const;
  Rect CanvasRect() const { return CanvasRect(CanvasLayout::Current()); }
  Rect ScreenRect() const;

  // Anchors a fixed-size rectangle at one point of the parent.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  // Fills the parent, inset by the given margin on every side.
  void Stretch(float margin = 0);

  RectTransform* parentRect() const;  // the nearest one on a parent object
};

}  // namespace sl
