/*
 * Start picks an entry, copies its template under this object, measures the copy, and derives the
 * extent from that width before it moves the boxes. instance is set only after minBgX and maxBgX
 * are computed, so code that reaches them through it reads finished numbers.
 */
#include "match/background_script.h"

#include "match/player_spawner.h"
#include "platform/log.h"
#include "platform/renderer.h"
#include "progress/saved_data.h"

namespace sl {

Ref<BackgroundScript> BackgroundScript::instance;

SL_DEFINE_COMPONENT(BackgroundScript) {
  b.Priority(20);
  b.Field("backgrounds", &BackgroundScript::backgrounds);
  b.Field("deltaX", &BackgroundScript::deltaX);
  b.Field("minBgX", &BackgroundScript::minBgX);
  b.Field("maxBgX", &BackgroundScript::maxBgX);
  b.Field("boxLeft", &BackgroundScript::boxLeft);
  b.Field("boxRight", &BackgroundScript::boxRight);
}

int BackgroundScript::ChooseBackground() const {
  const int count = static_cast<int>(backgrounds.size());
  const int stage = ReadSaved(savedkey::kStage);
  const PlayerSpawner* spawner = PlayerSpawner::instance.get();
  const bool survival = spawner && spawner->mode == PlayerSpawner::MODE_SURVIVAL;
  // A stored 0 and survival mode both go straight to the draw, without the warning. With 4
  // backgrounds, stage 4 gives entry 3, while stage 5 is logged and then drawn at random.
  if (stage != 0 && !survival) {
    if (stage >= 1 && stage <= count) return stage - 1;
    Log::Warn("BackgroundScript: stored \"stage\" = " + std::to_string(stage) + " is outside the " +
              std::to_string(count) + " stages; drawing one at random");
  }
  return Rand().Range(0, count);
}

void BackgroundScript::Start() {
  float width = 0;
  if (backgrounds.empty()) {
    Log::Error("BackgroundScript: no stages to show");
  } else {
    // ChooseBackground needs a non-empty list, which the branch above ensures.
    currentIndex = ChooseBackground();
    if (const GameObject* tmpl = backgrounds[static_cast<std::size_t>(currentIndex)].get()) {
      GameObject* shown = Engine::Current().Instantiate(
          *tmpl, {0, tmpl->transform.localPosition().y, tmpl->transform.localPosition().z},
          tmpl->transform.localEulerAngles(), gameObject());
      currentBackground = Ref<GameObject>(shown);
      if (const Renderer* picture = shown->GetComponent<Renderer>()) width = picture->bounds().w;
    }
  }
  // A width of 20 with deltaX 1 gives -11 to 11. Without a picture the width stays 0 and only
  // deltaX is left on each side.
  minBgX = -0.5f * width - deltaX;
  maxBgX = 0.5f * width + deltaX;
  instance = Ref<BackgroundScript>(this);
  if (GameObject* left = boxLeft.get())
    left->transform.SetPosition({minBgX, left->transform.position().y, 0});
  if (GameObject* right = boxRight.get())
    right->transform.SetPosition({maxBgX, right->transform.position().y, 0});
}

}  // namespace sl
