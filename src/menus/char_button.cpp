#include "menus/char_button.h"

#include <string>

#include "match/coin_controller.h"
#include "menus/char_selection_controler.h"
#include "menus/menu_sound.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/data_script.h"
#include "progress/roster.h"
#include "progress/saved_data.h"

namespace sl {

SL_DEFINE_COMPONENT(CharButton) {
  b.Field("indexOfChar", &CharButton::indexOfChar);
  b.Field("isStageBtn", &CharButton::isStageBtn);
  b.Field("backgroundImg", &CharButton::backgroundImg);
  b.Field("charIcon", &CharButton::charIcon);
  b.Field("priceTxt", &CharButton::priceTxt);
  b.Field("opponentOnlyMark", &CharButton::opponentOnlyMark);
  b.Field("normalColor", &CharButton::normalColor);
  b.Field("highlightColor", &CharButton::highlightColor);
  b.Op("SetPriceTxt", &CharButton::SetPriceTxt);
  b.Op("SWitchOff", &CharButton::SWitchOff);
  b.Op("SwitchOn", &CharButton::SwitchOn);
  b.Op("Click", &CharButton::Click);
  b.Op("SelectStage", &CharButton::SelectStage);
  b.Priority(20);
}

void CharButton::Start() {
  SetPriceTxt();
  SetBackground(on_ ? highlightColor : normalColor);
}

void CharButton::SetPriceTxt() {
  // On a stage button indexOfChar is a stage number and must not be looked up as a fighter.
  if (isStageBtn) return;
  Text* price = priceTxt.get();
  GameObject* badge = price ? price->gameObject()->parent() : nullptr;
  const bool opponentOnly = IsOpponentOnly(indexOfChar);
  if (GameObject* mark = opponentOnlyMark.get()) mark->SetActive(opponentOnly);
  DataScript* data = DataScript::Instance.get();
  const bool unlocked = data && data->HasUnlockChar(indexOfChar);
  // Without DataScript no price can be read, so the badge is hidden as well.
  if (unlocked || !data || opponentOnly) {
    if (badge) badge->SetActive(false);
    return;
  }
  if (price) price->SetText(std::to_string(data->GetCharPrice(indexOfChar)));
  if (badge) badge->SetActive(true);
}

void CharButton::SetBackground(Vec3 color) {
  if (Image* img = backgroundImg.get()) img->color = color;
}

void CharButton::SWitchOff() {
  on_ = false;
  SetBackground(normalColor);
}
void CharButton::SwitchOn() {
  on_ = true;
  SetBackground(highlightColor);
}

void CharButton::Click() {
  MakeClickSound();
  CharSelectionControler* panel = CharSelectionControler::instance.get();
  DataScript* data = DataScript::Instance.get();
  if (!panel || !data) return;
  // Never sold nor locked: the panel takes it for an opponent pick and refuses it otherwise.
  if (data->HasUnlockChar(indexOfChar) || IsOpponentOnly(indexOfChar)) {
    panel->ProcessSelectChar(indexOfChar);
    return;
  }
  // Locked: bought when the coins suffice and the player says yes.
  // A fighter outside the price list is never for sale: as if it cost more than any balance.
  CoinController* coins = CoinController::instance.get();
  const int price = data->GetCharPrice(indexOfChar);
  if (!coins || !data->IsForSale(indexOfChar) || CoinController::GetCurrentCoin() < price) {
    MakeClickSound();
    panel->ShowCannotBuy(data->IsForSale(indexOfChar) ? price : -1,
                         CoinController::GetCurrentCoin());
    return;
  }
  // Coins are spent only on a second touch that answers the price asked on the first.
  if (!panel->ConfirmBuy(indexOfChar, price)) return;
  // One write takes the coins and unlocks, checked against the stored balance: another copy
  // of the game may have spent them meanwhile.
  switch (coins->Buy(price, savedkey::UnlockedChar(indexOfChar))) {
    case PurchaseResult::Bought:
      Click();  // now unlocked: selects the fighter
      SetPriceTxt();
      return;
    case PurchaseResult::TooFewCoins:
      MakeClickSound();
      panel->ShowCannotBuy(price, CoinController::GetCurrentCoin());
      return;
    case PurchaseResult::NotSaved:
      MakeClickSound();
      panel->ShowCannotSave();
      return;
  }
}

// The stage is stored even when no panel exists to mark it.
void CharButton::SelectStage() {
  MakeClickSound();
  WriteSaved(savedkey::kStage, indexOfChar);
  FlushSaved();
  if (CharSelectionControler* panel = CharSelectionControler::instance.get())
    panel->SelectStage(indexOfChar);
}

}  // namespace sl
