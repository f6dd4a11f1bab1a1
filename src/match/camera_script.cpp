/*
 * Each LateUpdate reads the fighters' horizontal extent from the spawner's holder, compares it
 * with this object's x, and changes the size of the Camera2D that Start found on the same object.
 * The two flags carry a zoom across frames until its size limit is reached.
 */
#include "match/camera_script.h"

#include <cmath>

#include "match/character_holder.h"
#include "match/player_spawner.h"
#include "platform/camera.h"

namespace sl {

SL_DEFINE_COMPONENT(CameraScript) {
  b.Priority(30);
  b.Field("rangeToZoomOut", &CameraScript::rangeToZoomOut);
  b.Field("rangeToZoomIn", &CameraScript::rangeToZoomIn);
  b.Field("moveSpeed", &CameraScript::moveSpeed);
  b.Field("maxZoomDistance", &CameraScript::maxZoomDistance);
  b.Field("minZoomDistance", &CameraScript::minZoomDistance);
}

void CameraScript::Start() { camera_ = Ref<Camera2D>(GetComponent<Camera2D>()); }

void CameraScript::LateUpdate() {
  Camera2D* cam = camera_.get();
  const PlayerSpawner* spawner = PlayerSpawner::instance.get();
  const CharacterHolder* holder = spawner ? spawner->characterHolder.get() : nullptr;
  if (!cam || !holder) return;
  minCharPosX = holder->GetMinCharPosX();
  maxCharPosX = holder->GetMaxCharPosX();
  const float x = gameObject()->transform.position().x;
  const float d1 = std::fabs(minCharPosX - x), d2 = std::fabs(maxCharPosX - x);
  // One far fighter is enough to start zooming out, but both must be near to start zooming in.
  // With the ranges 6 and 3, a distance of 4.5 sets neither flag and a running zoom continues.
  if (d1 > rangeToZoomOut || d2 > rangeToZoomOut)
    isZoompingOut = true;
  else if (d1 < rangeToZoomIn && d2 < rangeToZoomIn)
    isZoompingIn = true;
  const float change = moveSpeed * Time::deltaTime();
  // Zooming out wins while both flags are set.
  if (isZoompingOut) {
    cam->orthographicSize += change;
    if (cam->orthographicSize >= maxZoomDistance) {
      cam->orthographicSize = maxZoomDistance;
      isZoompingOut = false;
    }
  } else if (isZoompingIn) {
    cam->orthographicSize -= change;
    if (cam->orthographicSize <= minZoomDistance) {
      cam->orthographicSize = minZoomDistance;
      isZoompingIn = false;
    }
  }
}

}  // namespace sl
