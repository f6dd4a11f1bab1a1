// The base of everything drawn in the world: bounds in world space (visibility tests them
// against the camera's view), a sorting layer and order, a colour and a visible flag. The
// visible flag only stops drawing; leaving the view is a matter of place (visibility.h).
// Figures, shapes and particles derive from it and draw themselves.
#pragma once
#include <string>

#include "platform/object.h"
#include "platform/rect.h"

namespace sl {

class Canvas;
class Camera2D;

class Renderer : public Component {
  SL_COMPONENT(Renderer, Component)

 public:
  Vec3 size{1, 1};  // metres before the object's scale
  Vec3 offset;      // centre in the object's local space (mirrors with facing)
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Vec3 color{1, 1, 1};
  float alpha = 1;
  bool visible = true;
  std::string sprite;  // picture name; empty draws a plain rectangle

  Color GetColor() const { return {color.x, color.y, color.z, alpha}; }
  void SetColor(Color c) { color = {c.r, c.g, c.b}, alpha = c.a; }
  void SetVisible(bool on) { visible = on; }

  // Worked out again only when the object (or a parent) moved, or size or offset changed.
  virtual Rect bounds() const;
  // Draws the bounds as the sprite, or as a filled rectangle without one.
  virtual void Draw(Canvas& canvas, const Camera2D& camera) const;

  // In a camera's view at the last visibility pass.
  bool isVisible() const { return view_.evaluated && view_.inView; }

 protected:
  void OnAttachedToWorld() override;
  void OnDetachedFromWorld() override;
  void OnTransformSet() override;

 private:
  friend class VisibilitySystem;
  // Pass state, not data: a copy has never been seen.
  struct ViewState {
    bool evaluated = false;
    bool inView = false;
    ViewState() = default;
    ViewState(const ViewState&) {}
    ViewState& operator=(const ViewState&) { return *this; }
  };
  ViewState view_;
  // The last bounds and what they were made from; a copy starts without.
  struct BoundsCache {
    bool live = false;   // in the world, where every move of the transform is told
    bool known = false;  // rect is up to date with the transform
    Vec3 size, offset;
    Rect rect;
    BoundsCache() = default;
    BoundsCache(const BoundsCache&) {}
    BoundsCache& operator=(const BoundsCache&) { return *this; }
  };
  mutable BoundsCache bounds_;
};

}  // namespace sl
