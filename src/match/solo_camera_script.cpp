/*
 * Moves and zooms the camera on its own game object so that the fighters stay framed. Start takes
 * the camera, the stage's limits and the starting view width once; LateUpdate then feeds them,
 * with the fighters' outermost positions, to StepFollowCamera and writes the result back. Limits
 * changed on the background after Start are not picked up.
 */
#include "match/solo_camera_script.h"

#include <cmath>

#include "match/background_script.h"
#include "match/character_holder.h"
#include "match/player_spawner.h"
#include "platform/camera.h"

namespace sl {

SL_DEFINE_COMPONENT(SoloCameraScript) {
  b.Priority(30);
  b.Field("bgScript", &SoloCameraScript::bgScript);
  b.Field("moveSpeed", &SoloCameraScript::moveSpeed);
  b.Field("zoomSpeed", &SoloCameraScript::zoomSpeed);
  b.Field("minZoomDistance", &SoloCameraScript::minZoomDistance);
  b.Field("extraSizeX", &SoloCameraScript::extraSizeX);
  b.Field("extraSizeZoom", &SoloCameraScript::extraSizeZoom);
  b.Field("extraSizeMinDistance", &SoloCameraScript::extraSizeMinDistance);
}

float SoloCameraScript::Aspect() const {
  // The view keeps its own proportions whatever the window (the camera fits it whole), so
  // the view's, not the window's, is the one that says where its edges fall.
  const Camera2D* cam = camera_.get();
  if (!cam) return 0;
  const Rect view = cam->ViewRect();
  // The negated test also refuses a NaN height; LateUpdate takes 0 to mean there is no usable
  // view.
  if (!(view.h > 0) || !std::isfinite(view.w / view.h)) return 0;
  return view.w / view.h;
}

void SoloCameraScript::Start() {
  camera_ = Ref<Camera2D>(GetComponent<Camera2D>());
  if (!bgScript) bgScript = BackgroundScript::instance;
  // The view's full width in world units less the margin: an orthographicSize of 5 at 16:9 with no
  // margin gives about 17.8.
  if (const Camera2D* cam = camera_.get())
    minDistanceBetweenPlayer = 2 * cam->orthographicSize * Aspect() - extraSizeMinDistance;
  if (const BackgroundScript* bg = bgScript.get()) {
    minBgX = bg->minBgX;
    maxBgX = bg->maxBgX;
  }
}

void SoloCameraScript::LateUpdate() {
  Camera2D* cam = camera_.get();
  const PlayerSpawner* spawner = PlayerSpawner::instance.get();
  const CharacterHolder* holder = spawner ? spawner->characterHolder.get() : nullptr;
  const float aspect = Aspect();
  if (!cam || !holder || aspect <= 0) return;  // nothing to follow, or a view without height
  minCharPosX = holder->GetMinCharPosX();
  maxCharPosX = holder->GetMaxCharPosX();
  const FollowTuning tuning{moveSpeed, zoomSpeed, minZoomDistance, extraSizeX, extraSizeZoom};
  // The step starts from the camera's present position and size, so what is written back below is
  // the next frame's starting point.
  const FollowStep step = StepFollowCamera(
      gameObject()->transform.position(), cam->orthographicSize, aspect, Time::deltaTime(), tuning,
      minBgX, maxBgX, minCharPosX, maxCharPosX, minDistanceBetweenPlayer);
  minOriginX = step.minOriginX;
  maxOriginX = step.maxOriginX;
  gameObject()->transform.SetPosition(step.position);
  cam->orthographicSize = step.size;
}

}  // namespace sl
