// Fades a widget and everything under it as one: images and texts are drawn with their own
// opacity times the group's (groups inside groups multiply). Presses are not affected: a
// faded control still works where it stands.
#pragma once
#include "platform/object.h"

namespace sl {

class CanvasGroup : public Component {
  SL_COMPONENT(CanvasGroup, Component)

 public:
  float alpha = 1;  // 0 draws nothing of the group
};

}  // namespace sl
