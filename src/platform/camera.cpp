/*
 * Converts between world units and pixels through one uniform scale, pairing the world rectangle
 * of the view with the centred 16:9 rectangle it fills on screen. Screen y grows with world y,
 * with no flip. The conversions take the screen size on each call and store nothing in the camera.
 */
#include "platform/camera.h"

#include <algorithm>

#include "platform/engine.h"

namespace sl {

Rect Camera2D::ViewRect() const {
  const Vec3 c = gameObject() ? gameObject()->transform.position() : Vec3{};
  const float h = 2 * orthographicSize;
  return Rect::FromCenter(c.xy(), {h * kAspect, h});
}

Rect Camera2D::Viewport(int screenWidth, int screenHeight) {
  const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  // The tighter side decides: a 1000 by 1000 screen gives 1000 by 562.5, with bands of 218.75
  // below and above.
  const float w = std::min(sw, sh * kAspect);
  const float h = w / kAspect;
  return {(sw - w) / 2, (sh - h) / 2, w, h};
}

float Camera2D::PixelsPerUnit(int screenWidth, int screenHeight) const {
  // Zero stands for "no usable scale"; ScreenToWorld checks for it before dividing.
  if (orthographicSize <= 0) return 0;
  return Viewport(screenWidth, screenHeight).h / (2 * orthographicSize);
}

// The map is a snapshot: moving the camera or resizing the screen calls for a new one.
Camera2D::ScreenMap Camera2D::ScreenMapFor(int screenWidth, int screenHeight) const {
  return {ViewRect(), Viewport(screenWidth, screenHeight),
          PixelsPerUnit(screenWidth, screenHeight)};
}

Vec2 Camera2D::WorldToScreen(Vec3 world, int screenWidth, int screenHeight) const {
  return ScreenMapFor(screenWidth, screenHeight)(world);
}

Vec3 Camera2D::ScreenToWorld(IVec2 pixel, int screenWidth, int screenHeight) const {
  const Rect view = ViewRect();
  const Rect port = Viewport(screenWidth, screenHeight);
  const float ppu = PixelsPerUnit(screenWidth, screenHeight);
  // A screen without area also ends here, and gets the view's centre.
  if (ppu <= 0) return {view.center().x, view.center().y};
  return {view.x + (pixel.x - port.x) / ppu, view.y + (pixel.y - port.y) / ppu};
}

Rect Camera2D::WorldRectToScreen(const Rect& world, int screenWidth, int screenHeight) const {
  const Vec2 lo = WorldToScreen(Vec3{world.x, world.y}, screenWidth, screenHeight);
  const float ppu = PixelsPerUnit(screenWidth, screenHeight);
  return {lo.x, lo.y, world.w * ppu, world.h * ppu};
}

Camera2D* Camera2D::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Camera2D* found = nullptr;
  Engine::Current().ForEachCamera([&](Camera2D& cam) {
    // The walk visits the remaining cameras too, so the check on found keeps the first match.
    if (!found && cam.isActiveAndEnabled()) found = &cam;
  });
  return found;
}

SL_DEFINE_COMPONENT(Camera2D) {
  b.Field("orthographicSize", &Camera2D::orthographicSize)
      .Field("backgroundColor", &Camera2D::backgroundColor);
}

}  // namespace sl
