/*
 * Turns anchors, pivot, offset and size into rectangles. A CanvasLayout is made from the screen
 * size first; CanvasRect then resolves a widget against its ancestors in canvas units, and
 * ScreenRect scales the result to pixels. Nothing is cached, so a change to a parent or the screen
 * size shows in the next call.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input.h"

namespace sl {

CanvasLayout CanvasLayout::ForScreen(int width, int height) {
  CanvasLayout l;
  // A screen without area keeps the default layout, which avoids dividing by a zero scale below.
  if (width <= 0 || height <= 0) return l;
  // The smaller ratio wins: 1920 x 1440 gives min(1.5, 2) = 1.5 and a canvas of 1280 x 960.
  l.scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
  l.size = {width / l.scale, height / l.scale};
  return l;
}

CanvasLayout CanvasLayout::Current() {
  if (!Engine::HasCurrent()) return {};
  const Input& in = Engine::Current().input();
  return ForScreen(in.screenWidth(), in.screenHeight());
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->GetComponentInParent<RectTransform>() : nullptr;
}

// Recurses up to the outermost RectTransform, which is placed in the whole canvas. With the
// default fields there, both anchors fall at (640, 360) on a 1280 x 720 canvas, the size is 100 x
// 100 and the corner lands at (590, 310).
Rect RectTransform::CanvasRect(const CanvasLayout& layout) const {
  const RectTransform* parent = parentRect();
  const Rect outer = parent ? parent->CanvasRect(layout) : Rect{0, 0, layout.size.x, layout.size.y};
  const Vec2 lo{outer.x + anchorMin.x * outer.w, outer.y + anchorMin.y * outer.h};
  const Vec2 hi{outer.x + anchorMax.x * outer.w, outer.y + anchorMax.y * outer.h};
  const float w = hi.x - lo.x + sizeDelta.x;
  const float h = hi.y - lo.y + sizeDelta.y;
  const Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                     lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
  return {pivotAt.x - pivot.x * w, pivotAt.y - pivot.y * h, w, h};
}

Rect RectTransform::ScreenRect() const {
  const CanvasLayout layout = CanvasLayout::Current();
  return layout.ToScreen(CanvasRect(layout));
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // The centred pivot splits the negative sizeDelta evenly: a margin of 10 takes 20 off the width,
  // 10 from each side. A pivot of 0 would take it all from the right and top.
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  sizeDelta = {-2 * margin, -2 * margin};
}

SL_DEFINE_COMPONENT(RectTransform) {
  b.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace sl
