#include "platform/renderer.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/render.h"

namespace sl {

Rect Renderer::bounds() const {
  if (!gameObject()) return Rect::FromCenter({offset.x, offset.y}, {size.x, size.y});
  const Transform& t = gameObject()->transform;
  const Vec3 centre = t.TransformPoint(offset);
  const Vec3 scale = t.lossyScale();
  return Rect::FromCenter(centre.xy(), {std::abs(size.x * scale.x), std::abs(size.y * scale.y)});
}

void Renderer::Draw(Canvas& canvas, const Camera2D& camera) const {
  if (!visible) return;
  const Rect r = camera.WorldToScreen(bounds(), canvas.width(), canvas.height());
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
