// The remove-ads purchase: the product identifiers come from the settings; a bought
// remove-ads product sets "RemoveAds" and hides the offer whenever this screen starts.
// Offline the purchasing service is never started, so an attempt says the store is not
// available and grants nothing.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"
#include "services/purchasing.h"

namespace sl {

class Text;

class StoreIAP : public Component {
  SL_COMPONENT(StoreIAP, Component)
 public:
  static IStoreController* m_StoreController;
  static IExtensionProvider* m_StoreExtensionProvider;

  std::vector<std::string> idItem;  // [0] remove ads, [1] the second product; settings
  Ref<GameObject> removeAdsButton;
  Ref<Text> noticeTxt;  // where an attempt says what became of it
  std::string unavailableText = "STORE NOT AVAILABLE";

  void Start() override;

  void InitializePurchasing();
  static bool IsInitialized();
  void BuyItem(int index);
  void BuyProductID(const std::string& productId);
  void OnInitialized(IStoreController* controller, IExtensionProvider* extensions);
  void OnInitializeFailed(InitializationFailureReason error);
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args);
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason failureReason);
  void ResetData();

 private:
  void Notice(const std::string& text);
};

}  // namespace sl
