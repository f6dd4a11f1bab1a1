// A marker some of Marotte's templates carry; it does nothing.
#pragma once
#include "platform/engine.h"

namespace sl {

class MarotteSkillHelper : public Component {
  SL_COMPONENT(MarotteSkillHelper, Component)
};

}  // namespace sl
