/*
 * Clicks the Selectable on its own object in the frame the key goes down, provided that
 * LessonPlaying() agrees.
 */
#include "tutorial/key_button.h"

#include "platform/input.h"
#include "platform/ui/selectable.h"
#include "tutorial/lesson_input.h"

namespace sl {

SL_DEFINE_COMPONENT(KeyButton) { b.Field("key", &KeyButton::key); }

void KeyButton::Update() {
  if (!CurrentInput().GetKeyDown(key) || !LessonPlaying()) return;
  if (Selectable* button = GetComponent<Selectable>()) button->Click();
}

}  // namespace sl
