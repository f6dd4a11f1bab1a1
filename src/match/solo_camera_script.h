// The battle's camera: slides to the middle of the fighters within the stage, zooms out
// when they stand far apart and back in when they close up.
#pragma once
#include "match/camera_follow.h"
#include "platform/engine.h"

namespace sl {

class BackgroundScript;
class Camera2D;

class SoloCameraScript : public Component {
  SL_COMPONENT(SoloCameraScript, Component)
 public:
  Ref<BackgroundScript> bgScript;
  float moveSpeed = 0.1f;
  float zoomSpeed = 1;
  float minZoomDistance = 4;
  float extraSizeX = 0;
  float extraSizeZoom = 1;
  float extraSizeMinDistance = 0;
  float minDistanceBetweenPlayer = 0;
  float minBgX = 0, maxBgX = 0;
  float minCharPosX = 0, maxCharPosX = 0, minOriginX = 0, maxOriginX = 0;

  void Start() override;
  void LateUpdate() override;

 private:
  // The view's width over its height; 0 when the view has no height.
  float Aspect() const;
  Ref<Camera2D> camera_;
};

}  // namespace sl
