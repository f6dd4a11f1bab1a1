/*
 * Works out the world box of a drawn object and paints it as a sprite or a plain rectangle.
 * bounds() reuses its last result while the object is attached to the world: a transform change
 * clears it, while size and offset are public fields and so are compared on each call. Draw takes
 * that box through the camera to screen pixels.
 */
#include "platform/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/render.h"

namespace sl {

Rect Renderer::bounds() const {
  if (!gameObject()) return Rect::FromCenter({offset.x, offset.y}, {size.x, size.y});
  if (bounds_.live && bounds_.known && bounds_.size == size && bounds_.offset == offset)
    return bounds_.rect;
  // The box that holds the four corners as placed: scale, facing and tilt included.
  const WorldPose pose = gameObject()->transform.worldPose();
  // Starts inside out, so the first corner taken sets both ends.
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  const auto take = [&](Vec2 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  if (pose.euler.z == 0) {
    // Untilted, a corner's x follows from its side alone and its y from its height alone:
    // two of each, worked out as Apply does, taken in the same corner order.
    float xs[2], ys[2];
    for (int i = 0; i < 2; ++i) {
      const float side = i == 0 ? -0.5f : 0.5f;
      // With offset.x 1, size.x 2 and scale 3 the sides land at 0 and 6 from the position;
      // flipped, at 0 and -6. The order can turn round, which is why take sorts low from high.
      const float vx = (offset.x + side * size.x) * pose.scale.x;
      xs[i] = pose.position.x + (pose.flipped() ? -vx : vx);
      ys[i] = pose.position.y + (offset.y + side * size.y) * pose.scale.y;
    }
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) take({xs[i], ys[j]});
  } else {
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        const Vec3 p = pose.Apply({offset.x + sx * size.x, offset.y + sy * size.y});
        take({p.x, p.y});
      }
  }
  const Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // Detached, no callback would clear a stored box after a move, so it is worked out afresh each
  // time.
  if (bounds_.live) {
    bounds_.known = true;
    bounds_.size = size;
    bounds_.offset = offset;
    bounds_.rect = r;
  }
  return r;
}

void Renderer::OnAttachedToWorld() {
  bounds_.live = true;
  bounds_.known = false;
}
void Renderer::OnDetachedFromWorld() { bounds_.live = bounds_.known = false; }
void Renderer::OnTransformSet() { bounds_.known = false; }

void Renderer::Draw(Canvas& canvas, const Camera2D& camera) const {
  if (!visible) return;
  const Rect r = camera.WorldRectToScreen(bounds(), canvas.width(), canvas.height());
  if (sprite.empty())
    canvas.FillRect(r, GetColor());
  else
    canvas.DrawSprite(sprite, r, GetColor());
}

SL_DEFINE_COMPONENT(Renderer) {
  b.Field("size", &Renderer::size)
      .Field("offset", &Renderer::offset)
      .Field("sortingLayer", &Renderer::sortingLayer)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("color", &Renderer::color)
      .Field("alpha", &Renderer::alpha)
      .Field("visible", &Renderer::visible)
      .Field("sprite", &Renderer::sprite);
}

}  // namespace sl
