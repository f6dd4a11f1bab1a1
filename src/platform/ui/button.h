// A push button: press, release and click (see Selectable), nothing more.
#pragma once
#include "platform/ui/selectable.h"

namespace sl {

class Button : public Selectable {
  SL_COMPONENT(Button, Selectable)
};

}  // namespace sl
