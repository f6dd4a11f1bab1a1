/*
 * Writes coin amounts into text labels, each by a different route. One is redrawn by a callback
 * registered with the coin controller, one reads its stored counter again on each Update, and one
 * is set to "0" at start and not touched again here.
 */
#include "match/coin_texts.h"

#include <string>

#include "match/coin_controller.h"
#include "platform/ui/text.h"
#include "progress/data_script.h"

namespace sl {
namespace {

void Show(const Ref<Text>& label, int value) {
  if (Text* t = label.get()) t->SetText(std::to_string(value));
}

}  // namespace

SL_DEFINE_COMPONENT(CoinTxtUI) {
  b.Field("coinTxt", &CoinTxtUI::coinTxt);
  b.Op("UpdateTextCoin", &CoinTxtUI::UpdateTextCoin);
  b.Priority(30);
}

void CoinTxtUI::Start() {
  // Drawn before the controller is looked up, so the label shows the balance even when there is
  // nothing to register with.
  UpdateTextCoin();
  // A controller whose first frame has not run yet is not there to follow.
  if (CoinController* controller = CoinController::instance.get()) {
    controller->RegisterDelegate(OnCoinChange(this, &CoinTxtUI::UpdateTextCoin));
    subscribed_ = true;
  }
}

void CoinTxtUI::OnDestroy() {
  // The flag limits unregistering to a label that did register; the controller is then looked up
  // afresh, since it may be gone by now.
  if (!subscribed_) return;
  if (CoinController* controller = CoinController::instance.get())
    controller->UnRegisterDelegate(OnCoinChange(this, &CoinTxtUI::UpdateTextCoin));
  subscribed_ = false;
}

void CoinTxtUI::UpdateTextCoin() { Show(coinTxt, CoinController::GetCurrentCoin()); }

Ref<UI_Coin_Menu> UI_Coin_Menu::instance;

SL_DEFINE_COMPONENT(UI_Coin_Menu) {
  b.Field("txt_numCoin", &UI_Coin_Menu::txt_numCoin);
  b.Op("UpdateCoin", &UI_Coin_Menu::UpdateCoin);
  b.Priority(30);
}

void UI_Coin_Menu::Awake() { instance = Ref<UI_Coin_Menu>(this); }
void UI_Coin_Menu::Update() { UpdateCoin(); }
void UI_Coin_Menu::UpdateCoin() { Show(txt_numCoin, DataScript::GetCoin()); }

Ref<UI_Coin> UI_Coin::instance;

SL_DEFINE_COMPONENT(UI_Coin) {
  b.Field("txt_numCoin", &UI_Coin::txt_numCoin);
  b.Op("UpdateCoin", &UI_Coin::UpdateCoin);
  b.Priority(30);
}

void UI_Coin::Awake() { instance = Ref<UI_Coin>(this); }
void UI_Coin::Start() {
  if (Text* t = txt_numCoin.get()) t->SetText("0");
}

}  // namespace sl
