/*
 * Starts purchases through a store controller handed in from outside and applies what was bought.
 * BuyItem turns an index into an identifier, BuyProductID passes the product to the controller,
 * and the outcome comes back later through ProcessPurchase or OnPurchaseFailed. OnInitialized has
 * to supply the controller and the extensions first; until then an attempt ends in a notice.
 */
#include "services/store_iap.h"

#include "platform/log.h"
#include "platform/ui/text.h"
#include "progress/data_script.h"
#include "progress/game_settings.h"
#include "progress/saved_data.h"

namespace sl {

// Static, so every instance of the screen shares one store connection. Nothing here deletes these
// two: whoever passes them to OnInitialized keeps them alive while they are in use.
IStoreController* StoreIAP::m_StoreController = nullptr;
IExtensionProvider* StoreIAP::m_StoreExtensionProvider = nullptr;

SL_DEFINE_COMPONENT(StoreIAP) {
  b.Field("idItem", &StoreIAP::idItem);
  b.Field("removeAdsButton", &StoreIAP::removeAdsButton);
  b.Field("noticeTxt", &StoreIAP::noticeTxt);
  b.Field("unavailableText", &StoreIAP::unavailableText);
  b.Op("InitializePurchasing", &StoreIAP::InitializePurchasing);
  b.Op("BuyItem", &StoreIAP::BuyItem);
  b.Op("BuyProductID", &StoreIAP::BuyProductID);
  b.Op("ResetData", &StoreIAP::ResetData);
}

const char* ReasonName(InitializationFailureReason r) {
  switch (r) {
    case InitializationFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  return "Unknown";
}

const char* ReasonName(PurchaseFailureReason r) {
  // Indexed by the enum value, so the order must match PurchaseFailureReason: UserCancelled is 4
  // and reads kNames[4]. A reason added to the enum needs its name at the same place; a value past
  // the table gives "Unknown".
  static const char* const kNames[] = {"PurchasingUnavailable", "ExistingPurchasePending",
                                       "ProductUnavailable",    "SignatureInvalid",
                                       "UserCancelled",         "PaymentDeclined",
                                       "DuplicateTransaction",  "Unknown"};
  const auto i = static_cast<std::size_t>(r);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

void StoreIAP::Start() {
  // Identifiers already set on the component win; the settings fill only an empty list. The order
  // matters, because ProcessPurchase treats entry 0 as remove ads.
  if (idItem.empty()) {
    const GameSettings& s = GameSettings::Current();
    idItem = {s.Get(GameSettings::kRemoveAdsProduct), s.Get(GameSettings::kSecondProduct)};
  }
  // Covers a purchase made earlier: the offer is hidden as soon as the screen starts, without
  // waiting for the store.
  if (DataScript::HasBuyRemoveAds())
    if (GameObject* b = removeAdsButton.get()) b->SetActive(false);
  if (!m_StoreController) InitializePurchasing();
}

// The game never starts the purchasing service itself: a platform build does, and then
// calls OnInitialized.
void StoreIAP::InitializePurchasing() { (void)IsInitialized(); }

bool StoreIAP::IsInitialized() { return m_StoreController && m_StoreExtensionProvider; }

void StoreIAP::BuyItem(int index) {
  // An index outside the list is dropped without a notice: with two identifiers 0 and 1 pass,
  // while -1 and 2 do nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= idItem.size()) return;
  BuyProductID(idItem[static_cast<std::size_t>(index)]);
}

void StoreIAP::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    Log::Debug("BuyProductID FAIL. Not initialized.");
    Notice(unavailableText);
    return;
  }
  const Product* product = m_StoreController->WithID(productId);
  if (!product || !product->availableToPurchase) {
    Log::Debug(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
        "for purchase");
    Notice(unavailableText);
    return;
  }
  Log::Debug("Purchasing product asychronously: '" + product->definition.id + "'");
  // Only starts the purchase. Nothing is granted until the service calls ProcessPurchase.
  m_StoreController->InitiatePurchase(*product);
}

void StoreIAP::OnInitialized(IStoreController* controller, IExtensionProvider* extensions) {
  Log::Debug("OnInitialized: PASS");
  m_StoreController = controller;
  m_StoreExtensionProvider = extensions;
}

// Only logs. The shared pointers stay as they were, so if none were set, attempts keep ending in
// the notice.
void StoreIAP::OnInitializeFailed(InitializationFailureReason error) {
  Log::Debug(std::string("OnInitializeFailed InitializationFailureReason:") + ReasonName(error));
}

PurchaseProcessingResult StoreIAP::ProcessPurchase(const PurchaseEventArgs& args) {
  const std::string& id = args.purchasedProduct.definition.id;
  // An identifier missing from the list or left empty matches no product, so an unset entry cannot
  // grant anything.
  auto is = [&](std::size_t i) {
    return i < idItem.size() && !idItem[i].empty() && id == idItem[i];
  };
  if (is(0)) {
    // The grant comes before the Complete answer, since after that answer the service may forget
    // the purchase.
    DataScript::BuyRemoveAds();
    if (GameObject* b = removeAdsButton.get()) b->SetActive(false);
  } else if (!is(1)) {
    Log::Debug("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    // Not completed: the service keeps it, so nothing the player paid for is consumed.
    return PurchaseProcessingResult::Pending;
  }
  return PurchaseProcessingResult::Complete;
}

void StoreIAP::OnPurchaseFailed(const Product& product, PurchaseFailureReason failureReason) {
  Log::Debug("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
             "', PurchaseFailureReason: " + ReasonName(failureReason));
}

void StoreIAP::ResetData() { EraseSaved(); }

void StoreIAP::Notice(const std::string& text) {
  if (Text* t = noticeTxt.get()) {
    t->SetText(text);
    // The text's object may be inactive until the first notice, so it is switched on as well as
    // filled.
    t->gameObject()->SetActive(true);
  }
}

}  // namespace sl
