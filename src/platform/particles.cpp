/*
 * Computes a particle burst from its age alone instead of simulating it step by step. Enabling the
 * component records the game time, age() measures from there, and ParticlesAt() hashes each index
 * into a lifetime, angle, speed and size to work out who is alive at that age and where. Draw()
 * passes the current age to ParticlesAt(), converts metres to pixels through the camera and paints
 * the result. born_ is the only state kept between calls, so the const methods can run in any
 * order and for any age.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace sl {

namespace {

// A value in [0, 1) for particle i and one of its traits.
float Trait(int i, int trait) {
  // Unsigned overflow wraps, so the same pair hashes to the same word on every run. Particle 0
  // with trait 0 stays at exactly 0 through all the steps.
  std::uint32_t h =
      static_cast<std::uint32_t>(i) * 0x9E3779B1u + static_cast<std::uint32_t>(trait) * 0x7F4A7C15u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  // Dropping to 24 bits lets a float hold the number exactly; the largest result is 16777215 /
  // 16777216, so 1 is not reached.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

SL_DEFINE_COMPONENT(ParticleSystem) {
  b.Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("count", &ParticleSystem::count)
      .Field("speedMin", &ParticleSystem::speedMin)
      .Field("speedMax", &ParticleSystem::speedMax)
      .Field("angle", &ParticleSystem::angle)
      .Field("spread", &ParticleSystem::spread)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endAlpha", &ParticleSystem::endAlpha)
      .Field("shape", &ParticleSystem::shape)
      .Field("autoDestroy", &ParticleSystem::autoDestroy);
}

// Enabling again restarts the burst at age 0.
void ParticleSystem::OnEnable() { born_ = Engine::HasCurrent() ? Engine::Current().time() : 0; }

void ParticleSystem::Start() {
  // No particle outlives startLifetime, so the delayed destroy cuts none short.
  if (autoDestroy && gameObject()) Engine::Current().Destroy(gameObject(), startLifetime);
}

float ParticleSystem::age() const {
  return Engine::HasCurrent() ? static_cast<float>(Engine::Current().time() - born_) : 0;
}

std::vector<ParticleSystem::Particle> ParticleSystem::ParticlesAt(float t) const {
  std::vector<Particle> out;
  // A lifetime of 0 would make t / life below a division by zero, so it gives an empty list.
  if (!gameObject() || t < 0 || startLifetime <= 0) return out;
  const Transform& tr = gameObject()->transform;
  const Vec3 origin = tr.TransformPoint(offset);
  // Facing left flips the horizontal speed only. Scale stretches speed and size but leaves gravity
  // alone.
  const float mirror = tr.FacesLeft() ? -1.0f : 1.0f;
  const float scale = std::fabs(tr.lossyScale().x);
  for (int i = 0; i < std::max(0, count); ++i) {
    // Each particle lives a little less than the whole burst, so the end thins out.
    const float life = startLifetime * Lerp(0.55f, 1.0f, Trait(i, 0));
    if (t > life) continue;
    const float u = t / life;
    // The spread is centred on angle: 90 with a spread of 40 gives 70 up to just under 110
    // degrees.
    const float deg = angle + spread * (Trait(i, 1) - 0.5f);
    const float rad = deg * 3.14159265f / 180;
    const float speed = Lerp(speedMin, speedMax, Trait(i, 2)) * scale;
    const Vec2 v0{mirror * std::cos(rad) * speed, std::sin(rad) * speed};
    Particle p;
    p.position = {origin.x + v0.x * t, origin.y + v0.y * t - 0.5f * gravity * t * t};
    p.velocity = {v0.x, v0.y - gravity * t};
    p.size = Lerp(startSize, endSize, u) * scale * Lerp(0.7f, 1.3f, Trait(i, 3));
    p.color = {Lerp(color.x, endColor.x, u), Lerp(color.y, endColor.y, u),
               Lerp(color.z, endColor.z, u), Lerp(alpha, endAlpha, u)};
    out.push_back(p);
  }
  return out;
}

Rect ParticleSystem::bounds() const {
  const Vec3 c = gameObject() ? gameObject()->transform.TransformPoint(offset) : offset;
  const float reach =
      2 * (speedMax * startLifetime + startSize) + 0.5f * gravity * startLifetime * startLifetime;
  return Rect::FromCenter(c.xy(), {reach, reach});
}

void ParticleSystem::Draw(Canvas& canvas, const Camera2D& camera) const {
  if (!visible) return;
  const int w = canvas.width(), h = canvas.height();
  const float ppu = camera.PixelsPerUnit(w, h);
  const float t = age();
  if (shape == Shape::Ring) {
    // One expanding ring: the shock front of a blast.
    const Vec3 c = gameObject()->transform.TransformPoint(offset);
    const float u = std::min(1.0f, t / startLifetime);
    const float radius = Lerp(startSize, speedMax * startLifetime, u) * ppu;
    const Color col{Lerp(color.x, endColor.x, u), Lerp(color.y, endColor.y, u),
                    Lerp(color.z, endColor.z, u), Lerp(alpha, endAlpha, u)};
    std::vector<Vec2> ring;
    const Vec2 s = camera.WorldToScreen(c, w, h);
    for (int k = 0; k < 32; ++k) {
      const float a = k * 6.2831853f / 32;
      ring.push_back({s.x + radius * std::cos(a), s.y + radius * std::sin(a)});
    }
    if (u < 1) canvas.DrawPolygon(ring, col, std::max(1.0f, Lerp(endSize, startSize, u) * ppu));
  }
  for (const Particle& p : ParticlesAt(t)) {
    const Vec2 s = camera.WorldToScreen(Vec3{p.position.x, p.position.y}, w, h);
    // size is a diameter, hence the half; the floor of 0.5 pixels keeps a shrinking particle from
    // vanishing early.
    const float r = std::max(0.5f, p.size * ppu / 2);
    if (shape == Shape::Streak) {
      // The tail lies 0.06 s of travel behind the head, so a particle at 5 m/s draws a streak 0.3
      // m long.
      const Vec2 tail = camera.WorldToScreen(
          Vec3{p.position.x - p.velocity.x * 0.06f, p.position.y - p.velocity.y * 0.06f}, w, h);
      canvas.DrawLine(tail, s, p.color, std::max(1.0f, r));
    } else {
      canvas.FillCircle(s, r, p.color);
    }
  }
}

}  // namespace sl
