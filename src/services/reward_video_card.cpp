/*
 * Counts a modal card down in real time and reports its outcome through one callback. Open stores
 * the length and the callback and holds game time and keys; lost focus, the end of the countdown
 * and Skip then all meet in Close. open_ guards these paths, so a closed card neither counts nor
 * reports again.
 */
#include "services/reward_video_card.h"

#include <cmath>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sl {

SL_DEFINE_COMPONENT(RewardVideoCard) {
  b.Field("countdownTxt", &RewardVideoCard::countdownTxt);
  b.Field("countdownPrefix", &RewardVideoCard::countdownPrefix);
  b.Field("progressBar", &RewardVideoCard::progressBar);
  b.Op("Skip", &RewardVideoCard::Skip);
}

void RewardVideoCard::Hold(bool on) {
  Engine& engine = Engine::Current();
  engine.SetGameHeld(on);
  engine.input().SetKeysBlocked(on);
}

void RewardVideoCard::Open(float seconds, std::function<void(ShowResult)> onResult) {
  // A negative length becomes 0, so the first Update finishes the card unless focus was lost.
  seconds_ = remaining_ = seconds > 0 ? seconds : 0;
  onResult_ = std::move(onResult);
  open_ = true;
  Hold(true);
  ShowCountdown();
}

// Rounds up, so 2.1 seconds left reads 3. With 2 of 5 seconds left the bar is 1 - 2/5 = 0.6 full;
// a zero length shows it full instead of dividing by zero.
void RewardVideoCard::ShowCountdown() {
  if (Text* t = countdownTxt.get())
    t->SetText(countdownPrefix + std::to_string(static_cast<int>(std::ceil(remaining_))));
  if (Image* bar = progressBar.get())
    bar->SetFillAmount(seconds_ > 0 ? 1 - remaining_ / seconds_ : 1);
}

void RewardVideoCard::Update() {
  if (!open_) return;
  for (const InputEvent& e : Engine::Current().input().events())
    if (e.kind == InputEventKind::FocusLost) return Close(ShowResult::Failed);
  // Unscaled: the game's time stands still behind the card.
  remaining_ -= Time::unscaledDeltaTime();
  if (remaining_ <= 0) {
    remaining_ = 0;
    ShowCountdown();
    return Close(ShowResult::Finished);
  }
  ShowCountdown();
}

void RewardVideoCard::Skip() {
  if (open_) Close(ShowResult::Skipped);
}

void RewardVideoCard::Close(ShowResult result) {
  open_ = false;
  Hold(false);
  Log::Debug(std::string("rewarded video ") + ShowResultName(result));
  Destroy(gameObject());
  // Reported last, with the hold already released, so a callback that takes a new hold does not
  // have it undone here.
  auto report = std::move(onResult_);
  onResult_ = nullptr;
  if (report) report(result);
}

void RewardVideoCard::OnDestroy() {
  // Taken down with the run: let go of time and keys, report nothing.
  if (open_ && Engine::HasCurrent()) Hold(false);
  open_ = false;
}

}  // namespace sl
