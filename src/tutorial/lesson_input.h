// What the lessons read as a tap: a finger or the mouse going down this tick away from every
// widget (a press on a HUD or panel button is that button's, not the lesson's), or a key.
// Also the shared reach-outs the lessons make that may be absent: sounds and the match state.
#pragma once
#include <optional>

#include "platform/rect.h"

namespace sl {

// The screen pixel of the first press this tick that lands on no widget, if any.
std::optional<IVec2> FreeTapThisTick();
// Space or a gamepad's A went down this tick (the Ki bar's key).
bool TapKeyThisTick();
// -1 for the left arrow key, 1 for the right, 0 for neither (both: right).
int ArrowKeyThisTick();

// The match controller's state allows lesson taps: playing (or no controller at all), and
// the help pages are not open over the lesson.
bool LessonPlaying();
// Not paused (the timed drill's rule), with the same allowances.
bool LessonNotPaused();

void LessonClickSound();
void LessonAttackSound();
void LessonMissSound();

}  // namespace sl
