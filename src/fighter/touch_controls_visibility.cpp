/*
 * Switches the on-screen controls by changing the alpha of their group. Start applies the fixed
 * setting or, when following input, the kind of play stored last; Update then turns this tick's
 * input events into a kind and acts only when it differs from what is shown.
 */
#include "fighter/touch_controls_visibility.h"

#include <cmath>

#include "platform/input.h"
#include "platform/ui/canvas_group.h"
#include "progress/saved_data.h"

namespace sl {

SL_DEFINE_COMPONENT(TouchControlsVisibility) {
  b.Field("group", &TouchControlsVisibility::group);
  b.Field("padAxisThreshold", &TouchControlsVisibility::padAxisThreshold);
}

Ref<TouchControlsVisibility> TouchControlsVisibility::instance;

void TouchControlsVisibility::Awake() { instance = Ref<TouchControlsVisibility>(this); }

void TouchControlsVisibility::Start() {
  // The setting is read only here, so a later change does not reach a running component.
  setting_ = ReadSaved(savedkey::kTouchControls);
  if (setting_ == kAlwaysShown)
    Show(true);
  else if (setting_ == kAlwaysHidden)
    Show(false);
  else
    Show(ReadSaved(savedkey::kPlayedByTouch) != 0);
}

// The last telling event wins: a touch followed by a key in the same tick gives 0.
int TouchControlsVisibility::LastInputKind(const Input& in) const {
  int kind = -1;
  for (const InputEvent& e : in.events()) {
    switch (e.kind) {
      case InputEventKind::TouchDown:
        kind = 1;
        break;
      case InputEventKind::KeyDown:
      case InputEventKind::PadButtonDown:
        kind = 0;
        break;
      case InputEventKind::PadAxis:
        // The absolute value counts both directions of the axis; a smaller drift leaves the kind
        // as it was.
        if (std::abs(e.value) >= padAxisThreshold) kind = 0;
        break;
      default:
        break;
    }
  }
  return kind;
}

void TouchControlsVisibility::Update() {
  if (setting_ == kAlwaysShown || setting_ == kAlwaysHidden) return;
  const int kind = LastInputKind(Engine::Current().input());
  // Stops here unless the kind flips, so the store is not written every tick.
  if (kind < 0 || (kind == 1) == shown_) return;
  Show(kind == 1);
  WriteSaved(savedkey::kPlayedByTouch, kind);
}

void TouchControlsVisibility::Show(bool on) {
  shown_ = on;
  if (CanvasGroup* g = group.get()) g->alpha = on ? 1.0f : 0.0f;
}

}  // namespace sl
