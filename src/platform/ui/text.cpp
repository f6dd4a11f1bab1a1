/*
 * Registers the label's fields for data and SetText as an operation that can be called by name.
 */
#include "platform/ui/text.h"

namespace sl {

SL_DEFINE_COMPONENT(Text) {
  b.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alpha", &Text::alpha)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Op("SetText", &Text::SetText);
}

}  // namespace sl
