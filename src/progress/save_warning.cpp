/*
 * Shows a warning line for a few seconds when the open store has gone without saving for long
 * enough, then hides it and stays quiet for that store.
 */
#include "progress/save_warning.h"

#include "platform/store.h"
#include "progress/saved_data.h"

namespace sl {

namespace {
// The store whose player has been told: once per run, in whichever scene it happens.
const Store* g_toldFor = nullptr;
}  // namespace

SL_DEFINE_COMPONENT(SaveWarning) {
  b.Field("line", &SaveWarning::line);
  b.Field("afterSeconds", &SaveWarning::afterSeconds);
  b.Field("showSeconds", &SaveWarning::showSeconds);
}

void SaveWarning::Start() {
  if (GameObject* l = line.get()) l->SetActive(false);
}

void SaveWarning::Update() {
  const float dt = Time::unscaledDeltaTime();
  if (shownFor_ >= 0) {
    shownFor_ += dt;
    if (shownFor_ >= showSeconds) {
      shownFor_ = -1;
      if (GameObject* l = line.get()) l->SetActive(false);
    }
    return;
  }
  const Store* store = SavedStore();
  if (!store || store == g_toldFor || store->saving()) {
    // Only unbroken trouble counts: with afterSeconds 2, 1.5 s of fault, one good frame and 1.5 s
    // more show nothing.
    faultFor_ = 0;
    return;
  }
  faultFor_ += dt;
  if (faultFor_ < afterSeconds) return;
  g_toldFor = store;
  shownFor_ = 0;
  if (GameObject* l = line.get()) l->SetActive(true);
}

}  // namespace sl
