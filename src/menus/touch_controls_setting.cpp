/*
 * Steps the saved choice for the on-screen controls through its three values and shows the
 * matching label. Click writes the store first and ShowLabel reads it back, so the text follows
 * what is stored.
 */
#include "menus/touch_controls_setting.h"

#include "fighter/touch_controls_visibility.h"
#include "menus/menu_sound.h"
#include "platform/ui/text.h"
#include "progress/saved_data.h"

namespace sl {

namespace {
constexpr int kChoices = 3;
}

SL_DEFINE_COMPONENT(TouchControlsSetting) {
  b.Field("label", &TouchControlsSetting::label);
  b.Field("labels", &TouchControlsSetting::labels);
  b.Op("Click", &TouchControlsSetting::Click);
}

void TouchControlsSetting::Start() { ShowLabel(); }

void TouchControlsSetting::Click() {
  MakeClickSound();
  // A stored value outside the choices counts as the first.
  int now = ReadSaved(savedkey::kTouchControls);
  if (now < 0 || now >= kChoices) now = TouchControlsVisibility::kFollowInput;
  // Wraps round: 0 goes to 1, 1 to 2 and 2 back to 0.
  WriteSaved(savedkey::kTouchControls, (now + 1) % kChoices);
  ShowLabel();
}

void TouchControlsSetting::ShowLabel() {
  int now = ReadSaved(savedkey::kTouchControls);
  if (now < 0 || now >= kChoices) now = TouchControlsVisibility::kFollowInput;
  // With no label or too few texts the old text stays.
  Text* t = label.get();
  if (t && static_cast<std::size_t>(now) < labels.size())
    t->SetText(labels[static_cast<std::size_t>(now)]);
}

}  // namespace sl
