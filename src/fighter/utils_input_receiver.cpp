#include "fighter/utils_input_receiver.h"

#include "platform/input.h"
#include "progress/data_script.h"

namespace sl {

SL_DEFINE_COMPONENT(UtilsInputReceiver) {}

// No key erases the store: C is the charge key of the keyboard layout.
void UtilsInputReceiver::Update() {
  if (IsDevMode() && CurrentInput().GetKeyDown("Q")) DataScript::SaveCoin(kCoinGift);
}

}  // namespace sl
