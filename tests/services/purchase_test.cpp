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
  // Looks the store up on each call, so a test that opens the game again does not keep a pointer
  // from the earlier opening.
  StoreIAP& Store() { return *Find("Store")->GetComponent<StoreIAP>(); }
  static constexpr char kButton[] = "Canvas/SettingsPanel/RemoveAdsBtn";
};

TEST_F(Purchase, OfflineTheAttemptSaysTheStoreIsUnavailableAndGrantsNothing) {
  OpenFresh();
  Tap("Canvas/BtnGroup1/SettingsBtn");
  // Checked before the tap, so the notice seen afterwards must come from the purchase attempt.
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/StoreNotice"));
  Tap(kButton);
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/StoreNotice"));
  EXPECT_EQ(TextOf("Canvas/SettingsPanel/StoreNotice"), "STORE NOT AVAILABLE OFFLINE");
  EXPECT_TRUE(Log::Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_FALSE(StoreIAP::IsInitialized());
  EXPECT_EQ(Stored("RemoveAds"), -1) << "nothing granted";
  // The offer stays on the panel after the failed attempt, matching the flag that was not written.
  EXPECT_TRUE(Shown(kButton));
}

TEST_F(Purchase, OnlyAProductTheGameKnowsIsCompleted) {
  struct Case {
    const char* name;
    std::string product;
    PurchaseProcessingResult result;
    int removeAds;  // -1: not written
  };
  // Completing and granting are checked apart: the second product completes yet leaves RemoveAds
  // unwritten. The upper-case identifier shows that the match is exact.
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
    // Every case starts from fresh data and a cleared log; otherwise the grant of the first case
    // or an earlier failure line could decide a later one.
    OpenFresh();
    Log::Clear();
    PurchaseEventArgs args;
    args.purchasedProduct.definition.id = c.product;
    EXPECT_EQ(Store().ProcessPurchase(args), c.result);
    EXPECT_EQ(Stored("RemoveAds"), c.removeAds);
    // Compares two truths, so the failure line must be there for a Pending result and absent for a
    // Complete one.
    EXPECT_EQ(Log::Contains("ProcessPurchase: FAIL. Unrecognized product: '" + c.product + "'"),
              c.result == PurchaseProcessingResult::Pending);
    Tap("Canvas/BtnGroup1/SettingsBtn");
    EXPECT_EQ(Shown(kButton), c.removeAds != 1) << "a bought remove-ads hides its offer";
  }
}

TEST_F(Purchase, ABoughtProductHidesTheOfferOnEveryStartUntilTheDataIsErased) {
  // Starts with the flag already stored, so the test covers how the panel reads it and not the
  // purchase itself.
  OpenFresh({{"RemoveAds", 1}});
  Tap("Canvas/BtnGroup1/SettingsBtn");
  EXPECT_FALSE(Shown(kButton));
  // This opening passes no flag, so the offer stays hidden only if the stored value outlived the
  // first one.
  Open();
  Tap("Canvas/BtnGroup1/SettingsBtn");
  EXPECT_FALSE(Shown(kButton));
  // The panel is checked after another opening, which has to find the flag gone.
  Store().ResetData();
  Open();
  Tap("Canvas/BtnGroup1/SettingsBtn");
  EXPECT_TRUE(Shown(kButton));
}

}  // namespace
}  // namespace sl::test
