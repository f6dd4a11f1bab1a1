/*
 * Computes one step of the following camera from plain numbers. The step first works out how far
 * the centre may go, aims at the middle between the outermost fighters within those limits, moves
 * towards it with Slerp, and then adjusts the size by the fighters' spread.
 */
#include "match/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "platform/trig.h"

namespace sl {

namespace {
float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vec3 Scale(Vec3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
Vec3 Add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
}  // namespace

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = Length(from), lb = Length(to);
  const auto lerp = [&] { return Add(Scale(from, 1 - t), Scale(to, t)); };
  // A vector of almost no length has no direction to turn, and dividing by its length would blow
  // up.
  if (la < 1e-6f || lb < 1e-6f) return lerp();
  const Vec3 a = Scale(from, 1 / la), b = Scale(to, 1 / lb);
  const float cosAngle = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
  const float angle = Acos(cosAngle);
  const float sinAngle = Sin(angle);
  // Nearly parallel (or opposite) directions: the straight mix is as good and finite.
  if (sinAngle < 1e-5f) return lerp();
  const Vec3 dir =
      Add(Scale(a, Sin((1 - t) * angle) / sinAngle), Scale(b, Sin(t * angle) / sinAngle));
  // Halfway from (1,0,0) to (0,3,0) gives length 2 at 45 degrees.
  return Scale(dir, la + (lb - la) * t);
}

FollowStep StepFollowCamera(Vec3 position, float size, float aspect, float dt,
                            const FollowTuning& t, float minBgX, float maxBgX, float minCharX,
                            float maxCharX, float minDistanceBetweenPlayer) {
  FollowStep out;
  // size is half the view's height, so size * aspect is half its width. With size 5, aspect 2, a
  // stage from -20 to 20 and no extra, the centre stays within -10 to 10.
  out.minOriginX = minBgX + size * aspect - t.extraSizeX;
  out.maxOriginX = t.extraSizeX + (maxBgX - size * aspect);
  float target = (minCharX + maxCharX) * 0.5f;
  if (target > out.maxOriginX)
    target = out.maxOriginX;
  else if (target < out.minOriginX)
    target = out.minOriginX;
  out.targetX = target;
  out.position = Slerp(position, {target, position.y, position.z}, t.moveSpeed);

  const float spread = std::fabs(maxCharX - minCharX);
  if (spread >= minDistanceBetweenPlayer) {
    size += t.zoomSpeed * dt;
    // The half height that fits the spread plus a margin: spread 12, aspect 2 and margin 1 give 1
    // + 12 / 2 * 0.5 = 4.
    const float wanted = t.extraSizeZoom + spread / aspect * 0.5f;
    if (size >= wanted) size = wanted;
  } else {
    size -= t.zoomSpeed * dt;
    if (size <= t.minZoomDistance) size = t.minZoomDistance;
  }
  out.size = size;
  return out;
}

}  // namespace sl
