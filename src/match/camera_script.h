// A simpler match camera that only zooms: out when a fighter strays far from its centre,
// back in when both are near.
#pragma once
#include "platform/engine.h"

namespace sl {

class Camera2D;

class CameraScript : public Component {
  SL_COMPONENT(CameraScript, Component)
 public:
  float rangeToZoomOut = 6;
  float rangeToZoomIn = 3;
  float moveSpeed = 1;  // size change per second
  float maxZoomDistance = 7;
  float minZoomDistance = 4;
  bool isZoompingOut = false;
  bool isZoompingIn = false;
  float minCharPosX = 0, maxCharPosX = 0;

  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Camera2D> camera_;
};

}  // namespace sl
