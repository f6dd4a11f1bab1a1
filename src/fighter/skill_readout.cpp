/*
 * Redraws the skill slots of the steered fighter every tick. The data flows one way: Update finds
 * the fighter through the input controller, reads its skill statuses and sets texts and colours
 * from them. NotReady draws nothing itself; it stores a slot and starts a countdown, which later
 * Updates show as a red slot and a line of text until it runs out. Awake publishes the component
 * through the static instance.
 */
#include "fighter/skill_readout.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "fighter/input_controller.h"
#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "fighter/touch_controls_visibility.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sl {

Ref<SkillReadout> SkillReadout::instance;

SL_DEFINE_COMPONENT(SkillReadout) {
  b.Field("group", &SkillReadout::group);
  b.Field("slots", &SkillReadout::slots);
  b.Field("seconds", &SkillReadout::seconds);
  b.Field("notReadyText", &SkillReadout::notReadyText);
  b.Field("cueSeconds", &SkillReadout::cueSeconds);
}

void SkillReadout::Awake() { instance = Ref<SkillReadout>(this); }

std::string SkillReadout::SlotLabel(int indexOfSlot, float cooldown) {
  // Written in place: the readout asks for three of these every tick.
  static constexpr char kKeys[] = {'S', 'D', 'F'};
  // Slot 1 with 2.3 seconds left becomes "D 3". Rounding up keeps the number at 1 or more until
  // the recovery ends.
  char label[16] = {indexOfSlot >= 0 && indexOfSlot < 3 ? kKeys[indexOfSlot] : '?'};
  char* end = label + 1;
  if (cooldown > 0) {
    *end++ = ' ';
    end = std::to_chars(end, std::end(label), static_cast<int>(std::ceil(cooldown))).ptr;
  }
  // to_chars writes no terminator, so the string is built from the two ends.
  return std::string(label, end);
}

void SkillReadout::NotReady(int indexOfSlot) {
  // One cue exists at a time: a press on another slot moves it there and restarts the time.
  cueSlot_ = indexOfSlot;
  cueLeft_ = cueSeconds;
}

void SkillReadout::Update() {
  const TouchControlsVisibility* touch = TouchControlsVisibility::instance.get();
  const InputController* controls = InputController::instance.get();
  const PlayerController* lead = controls ? controls->player.get() : nullptr;
  // Nothing to read without a lead fighter (the tutorial's lessons steer none).
  if (CanvasGroup* g = group.get()) g->alpha = !lead || (touch && touch->shown()) ? 0.f : 1.f;
  // Unscaled time, so slow motion does not stretch the cue.
  if (cueLeft_ > 0) cueLeft_ -= Time::unscaledDeltaTime();
  // The two lists may differ in length; the loop runs to the longer one and tests each index
  // separately.
  for (std::size_t i = 0; i < slots.size() || i < seconds.size(); ++i) {
    const SkillStatus* s =
        lead && i < lead->skillStatus.size() ? lead->skillStatus[i].get() : nullptr;
    const float left = s && !s->canUseSkill ? std::max(0.f, s->cooldown) : 0.f;
    const bool cued = cueLeft_ > 0 && cueSlot_ == static_cast<int>(i);
    if (i < seconds.size())
      if (Text* t = seconds[i].get()) {
        t->SetText(s ? SlotLabel(static_cast<int>(i), left) : "");
        t->color = left > 0 ? Vec3{0.75f, 0.75f, 0.8f} : Vec3{1, 1, 1};
      }
    if (i < slots.size())
      if (Image* img = slots[i].get())
        img->color = cued ? Vec3{0.85f, 0.2f, 0.15f}
                          : (left > 0 ? Vec3{0.12f, 0.12f, 0.16f} : Vec3{0.2f, 0.55f, 0.3f});
  }
  if (Text* t = notReadyText.get()) t->SetText(cueLeft_ > 0 ? "NOT READY" : "");
}

}  // namespace sl
