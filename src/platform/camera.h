// The 2D camera: an orthographic view centred on its object, orthographicSize metres from
// the centre to the top edge, always 16:9 wide so that what counts as on screen does not
// depend on the window. On the screen the view is fitted whole and centred.
#pragma once
#include "platform/object.h"
#include "platform/rect.h"

namespace sl {

class Camera2D : public Component {
  SL_COMPONENT(Camera2D, Component)

 public:
  static constexpr float kAspect = 16.0f / 9.0f;

  float orthographicSize = 5;
  Vec3 backgroundColor{0, 0, 0};

  Rect ViewRect() const;  // world units
  // Where the view lands on a screen of that size, in pixels.
  static Rect Viewport(int screenWidth, int screenHeight);
  float PixelsPerUnit(int screenWidth, int screenHeight) const;
  Vec2 WorldToScreen(Vec3 world, int screenWidth, int screenHeight) const;
  // WorldToScreen worked out once for many points on one screen.
  struct ScreenMap {
    Rect view, port;
    float ppu = 0;
    Vec2 operator()(Vec3 world) const {
      return {port.x + (world.x - view.x) * ppu, port.y + (world.y - view.y) * ppu};
    }
  };
  ScreenMap ScreenMapFor(int screenWidth, int screenHeight) const;
  Vec3 ScreenToWorld(IVec2 pixel, int screenWidth, int screenHeight) const;
  Rect WorldRectToScreen(const Rect& world, int screenWidth, int screenHeight) const;

  // The first enabled camera on an active object, in creation order; null when none.
  static Camera2D* main();
};

}  // namespace sl
