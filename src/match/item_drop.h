// A dropped item (a coin picture) that floats up for half a second and vanishes.
#pragma once
#include "platform/engine.h"

namespace sl {

class ItemDrop : public Component {
  SL_COMPONENT(ItemDrop, Component)
 public:
  static constexpr float kRise = 2;         // units above where it appeared
  static constexpr double kLifetime = 0.5;  // seconds of game time

  float moveSpeed = 1;  // scene value: units per second
  Vec3 targetPoin;

  void Start() override;
  void Update() override;
};

}  // namespace sl
