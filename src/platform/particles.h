// A short burst of particles drawn from data: every particle leaves the object's place when
// the burst starts, flies out at its own angle and speed, falls with gravity, shrinks and
// fades over its life. The particles' paths are a fixed function of their number, so a burst
// looks the same every run and draws nothing from the game's random generator.
#pragma once
#include "platform/renderer.h"

namespace sl {

class ParticleSystem : public Renderer {
  SL_COMPONENT(ParticleSystem, Renderer)

 public:
  enum class Shape { Dot, Streak, Ring };

  ParticleSystem() { sortingLayer = "Effect"; }

  float startLifetime = 0.5f;  // seconds of game time; the effect lives as long
  int count = 12;
  float speedMin = 2, speedMax = 5;         // metres a second
  float angle = 90;                         // direction of the burst, degrees from +x
  float spread = 360;                       // degrees around it
  float gravity = 0;                        // metres a second squared, downwards
  float startSize = 0.2f, endSize = 0.05f;  // metres
  Vec3 endColor{1, 0.3f, 0};
  float endAlpha = 0;
  Shape shape = Shape::Dot;
  bool autoDestroy = false;  // the object removes itself once the burst is over

  struct Particle {
    Vec2 position;  // world, metres
    float size = 0;
    Color color;
    Vec2 velocity;
  };
  // The live particles at this age of the burst (seconds since it started).
  std::vector<Particle> ParticlesAt(float age) const;
  float age() const;

  void OnEnable() override;
  void Start() override;
  Rect bounds() const override;
  void Draw(Canvas& canvas, const Camera2D& camera) const override;

 private:
  double born_ = 0;
};

}  // namespace sl
