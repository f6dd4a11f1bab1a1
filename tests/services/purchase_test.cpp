// The remove-ads purchase on the menu's settings panel: offline the attempt says the store
// is unavailable and grants nothing; a purchase answer completes only a product the game
// knows; a bought product hides the offer on every start until the data is erased.
#include <gtest/gtest.h>

#include "../menus/menu_harness.h"
#include "services/store_iap.h"

namespace sl::test {
namespace {

class Purchase : public MenuHarness {
 public:
  // Both pointers are static and may point at a test's own local objects, so they are cleared even
  // when a failed ASSERT left the test early. Otherwise the next test would start with a store
  // that counts as initialized.
  void TearDown() override {
    StoreIAP::m_StoreController = nullptr;  // the service lives as long as the run
    StoreIAP::m_StoreExtensionProvider = nullptr;
    MenuHarness::TearDown();
  }
  // The result is dereferenced unchecked, so a test opens the menu before its first call.
  StoreIAP& Store() { return *Find("Store")->GetComponent<StoreIAP>(); }
  static constexpr char kButton[] = "Canvas/SettingsPanel/RemoveAdsBtn";
  static constexpr char kRemoveAds[] = "net.strikeline.game.removeads";
};

// What a platform's purchasing service would be: its products, and the purchases asked of it.
class PlatformStore : public IStoreController {
 public:
  // WithID hands out pointers into this vector, so it is filled before the service is passed to
  // OnInitialized and left unchanged afterwards.
  std::vector<Product> products;
  std::vector<std::string> asked;
  const Product* WithID(const std::string& id) const override {
    for (const Product& p : products)
      if (p.definition.id == id) return &p;
    return nullptr;
  }
  // Only records the request; no outcome is reported back, so a test that wants one calls the
  // store's callback itself.
  void InitiatePurchase(const Product& p) override { asked.push_back(p.definition.id); }
};

TEST_F(Purchase, OnceTheServiceIsUpAnAvailableProductIsAskedForAndTheRestRefused) {
  struct Case {
    const char* name;
    bool listed, available;
    bool asked;
  };
  // The last two cases differ in what WithID returns: a product marked unavailable, or null. Both
  // must end in a refusal.
  const Case cases[] = {{"available", true, true, true},
                        {"listed but not for sale", true, false, false},
                        {"not listed", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFresh();
    PlatformStore service;
    IExtensionProvider extensions;
    // The first identifier is the one looked up and asked for; the second, "removeads.play", is
    // the one the failure message below prints.
    if (c.listed) service.products.push_back({{kRemoveAds, "removeads.play"}, c.available});
    Log::Clear();
    Store().OnInitialized(&service, &extensions);
    EXPECT_TRUE(Log::Contains("OnInitialized: PASS"));
    ASSERT_TRUE(StoreIAP::IsInitialized());
    Tap("Canvas/BtnGroup1/SettingsBtn");
    Tap(kButton);
    // Comparing the whole list also catches a single tap that asks twice.
    EXPECT_EQ(service.asked,
              c.asked ? std::vector<std::string>{kRemoveAds} : std::vector<std::string>{});
    EXPECT_EQ(Log::Contains("Purchasing product asychronously: '" + std::string(kRemoveAds) + "'"),
              c.asked);
    EXPECT_EQ(Shown("Canvas/SettingsPanel/StoreNotice"), !c.asked) << "told why not";
    // Shows that a refusal here comes from the product and not from a service that never started.
    EXPECT_FALSE(Log::Contains("BuyProductID FAIL. Not initialized."));
    // A failed purchase is said, with its reason, and grants nothing.
    if (c.listed) {
      // The callback is called directly, so it also runs for the listed product that was never
      // asked for.
      Store().OnPurchaseFailed(service.products[0], PurchaseFailureReason::UserCancelled);
      EXPECT_TRUE(
          Log::Contains("OnPurchaseFailed: FAIL. Product: 'removeads.play', PurchaseFailureReason: "
                        "UserCancelled"));
    }
    EXPECT_EQ(Stored("RemoveAds"), -1);
    EXPECT_TRUE(Shown(kButton));
    // The service and extensions are locals of this loop pass, so the static pointers must let go
    // of them before the pass ends.
    StoreIAP::m_StoreController = nullptr;
    StoreIAP::m_StoreExtensionProvider = nullptr;
  }
}

TEST_F(Purchase, AServiceThatFailsToStartIsSaidAndLeavesTheStoreUnavailable) {
  OpenFresh();
  Log::Clear();
  Store().OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
  EXPECT_TRUE(Log::Contains("OnInitializeFailed InitializationFailureReason:NoProductsAvailable"));
  EXPECT_FALSE(StoreIAP::IsInitialized());
  Tap("Canvas/BtnGroup1/SettingsBtn");
  Tap(kButton);
  EXPECT_TRUE(Log::Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_EQ(Stored("RemoveAds"), -1);
}

TEST_F(Purchase, OfflineTheAttemptSaysTheStoreIsUnavailableAndGrantsNothing) {
  OpenFresh();
  Tap("Canvas/BtnGroup1/SettingsBtn");
  // Checked before the tap, so that the notice seen afterwards is the tap's doing.
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/StoreNotice"));
  Tap(kButton);
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/StoreNotice"));
  EXPECT_EQ(TextOf("Canvas/SettingsPanel/StoreNotice"), "STORE NOT AVAILABLE OFFLINE");
  EXPECT_TRUE(Log::Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_FALSE(StoreIAP::IsInitialized());
  EXPECT_EQ(Stored("RemoveAds"), -1) << "nothing granted";
  EXPECT_TRUE(Shown(kButton));
}

TEST_F(Purchase, OnlyAProductTheGameKnowsIsCompleted) {
  struct Case {
    const char* name;
    std::string product;
    PurchaseProcessingResult result;
    int removeAds;  // -1: not written
  };
  // Completing and granting are separate: the second product completes yet leaves RemoveAds
  // unwritten. The upper-case row pins that identifiers are matched by exact case.
  const Case cases[] = {
      {"remove ads", "net.strikeline.game.removeads", PurchaseProcessingResult::Complete, 1},
      {"the second product", "net.strikeline.game.supporter", PurchaseProcessingResult::Complete,
       -1},
      {"unrecognised", "net.other.game.coins", PurchaseProcessingResult::Pending, -1},
      {"the right name in the wrong case", "NET.STRIKELINE.GAME.REMOVEADS",
       PurchaseProcessingResult::Pending, -1},
      {"no identifier", "", PurchaseProcessingResult::Pending, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting fresh matters here: the first case stores RemoveAds as 1, and the following ones
    // expect -1.
    OpenFresh();
    Log::Clear();
    PurchaseEventArgs args;
    args.purchasedProduct.definition.id = c.product;
    // No service was started in this test, so the answer rests on the product identifier alone.
    EXPECT_EQ(Store().ProcessPurchase(args), c.result);
    EXPECT_EQ(Stored("RemoveAds"), c.removeAds);
    EXPECT_EQ(Log::Contains("ProcessPurchase: FAIL. Unrecognized product: '" + c.product + "'"),
              c.result == PurchaseProcessingResult::Pending);
    Tap("Canvas/BtnGroup1/SettingsBtn");
    EXPECT_EQ(Shown(kButton), c.removeAds != 1) << "a bought remove-ads hides its offer";
  }
}

TEST_F(Purchase, ABoughtProductHidesTheOfferOnEveryStartUntilTheDataIsErased) {
  OpenFresh({{"RemoveAds", 1}});
  Tap("Canvas/BtnGroup1/SettingsBtn");
  EXPECT_FALSE(Shown(kButton));
  // Opened again without passing any values, so the offer can stay hidden only through what was
  // stored.
  Open();
  Tap("Canvas/BtnGroup1/SettingsBtn");
  EXPECT_FALSE(Shown(kButton));
  Store().ResetData();
  Open();
  Tap("Canvas/BtnGroup1/SettingsBtn");
  EXPECT_TRUE(Shown(kButton));
}

}  // namespace
}  // namespace sl::test
