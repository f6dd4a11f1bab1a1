#include "fighter/utils_input_receiver.h"

#include "menus/data_script.h"
#include "platform/input.h"

namespace sl {

SL_DEFINE_COMPONENT(UtilsInputReceiver) {}

// No key erases the store: C is the charge key of the keyboard layout.
void UtilsInputReceiver::Update() {
  if (IsDevMode() && CurrentInput().GetKeyDown("Q")) DataScript::SaveCoin(kCoinGift);
}

}  // namespace sl
