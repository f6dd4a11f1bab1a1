// Glassen's escape: her body freezes and she is lifted deltaY out of reach, then put back
// where she stood. Interrupted while still up there, she is put back at once and falls free.
#pragma once
#include "platform/engine.h"

namespace sl {

class Rigidbody2D;

class GlassenEscape : public Component {
  SL_COMPONENT(GlassenEscape, Component)
 public:
  float deltaY = 0;

  void Start() override;
  void Update() override;
  void TeleportEscape();
  void TeleportAppear();

 private:
  Ref<Rigidbody2D> rig2D;
  Vec2 originPosition{};
  Vec2 liftedPosition{};
  bool lifted_ = false;
};

}  // namespace sl
