#include "tutorial/defend_counter.h"

#include "platform/ui/image.h"
#include "tutorial/move_list.h"

namespace sl {

SL_DEFINE_COMPONENT(DefendCounter) {
  b.Field("progress", &DefendCounter::progress);
  b.Field("speed", &DefendCounter::speed);
  b.Field("foreGround", &DefendCounter::foreGround);
  b.Field("counter", &DefendCounter::counter);
  b.Field("newSpeeds", &DefendCounter::newSpeeds);
}

void DefendCounter::OnEnable() {
  progress = 1;
  ranOut_ = false;
  const int last = static_cast<int>(newSpeeds.size()) - 1;
  if (counter < last) ++counter;
  if (counter >= 0) speed = newSpeeds[static_cast<std::size_t>(counter)];
  if (Image* fill = foreGround.get()) fill->SetFillAmount(progress);
}

void DefendCounter::Update() {
  progress -= speed * Time::deltaTime();
  if (Image* fill = foreGround.get()) fill->SetFillAmount(progress);
  if (progress <= 0) {
    ranOut_ = true;
    gameObject()->SetActive(false);
  }
}

void DefendCounter::OnDisable() {
  // Reaching exactly 0 runs out too; and a showing fails the drill at most once, however
  // often the bar is hidden afterwards (the drill closing, the scene unloading).
  if (!ranOut_ || Engine::Current().unloadingScene()) return;
  ranOut_ = false;
  if (MoveListController* drill = MoveListController::instance.get())
    drill->ProcessWhenFinishMove(false);
}

}  // namespace sl
