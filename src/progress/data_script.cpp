/*
 * Keeps one object alive across scenes that tells what a fighter costs and whether it is unlocked,
 * joining the price list in memory with the marks in the saved store. Awake settles which copy
 * stays and Start fills the list; while the list is empty no fighter counts as for sale or
 * unlocked. The coin, high score and remove-ads calls are static and go straight to the saved
 * store, so they need no instance.
 */
#include "progress/data_script.h"

#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/store.h"
#include "progress/char_price_info.h"
#include "progress/roster.h"
#include "progress/saved_data.h"

namespace sl {

Ref<DataScript> DataScript::Instance;

SL_DEFINE_COMPONENT(DataScript) {
  b.Field("isUnlockAll", &DataScript::isUnlockAll);
  b.OpInt("UnlockChar", [](DataScript& d, int i) { d.UnlockChar(i); });
  b.OpInt("SaveCoin", [](DataScript&, int n) { DataScript::SaveCoin(n); });
  b.OpInt("SaveHiScore", [](DataScript&, int n) { DataScript::SaveHiScore(n); });
  b.OpNone("BuyRemoveAds", [](DataScript&) { DataScript::BuyRemoveAds(); });
  b.Priority(0);
}

void DataScript::Awake() {
  if (Instance && Instance.get() != this) {
    // A copy brought by a later scene: the first one keeps the run's data.
    Destroy(gameObject());
    return;
  }
  Instance = Ref<DataScript>(this);
  Engine::Current().DontDestroyOnLoad(gameObject());
}

void DataScript::Start() {
  CreateSaved(savedkey::kIsTraining, 0);
  Store* store = SavedStore();
  // Set on each start, so these marks come back even after the saved data was erased.
  // HasUnlockChar still consults the price list before it reads them.
  for (int i = 0; i < kStartUnlockedChars; ++i)
    if (store) store->SetInt(savedkey::UnlockedChar(i), 1);

  std::string error;
  if (auto prices = CharPriceInfo::Load(CharPriceInfo::kCatalogue, error)) {
    charPriceInfo = std::move(prices->charPrices);
  } else {
    // The start-up check stops the game before this; without it every fighter is locked.
    Log::Error(error);
    charPriceInfo.clear();
  }
  FlushSaved();
}

bool DataScript::InPriceList(int indexOfChar) const {
  return indexOfChar >= 0 && static_cast<std::size_t>(indexOfChar) < charPriceInfo.size();
}

// An opponent only yields its mark, -1, unchanged, and a balance of 0 would cover that; ask
// IsForSale before comparing the result with coins.
int DataScript::GetCharPrice(int indexOfChar) const {
  if (!InPriceList(indexOfChar)) return std::numeric_limits<int>::max();
  return charPriceInfo[static_cast<std::size_t>(indexOfChar)];
}

bool DataScript::IsForSale(int indexOfChar) const {
  return InPriceList(indexOfChar) && GetCharPrice(indexOfChar) != kNotForSalePrice;
}

bool DataScript::HasUnlockChar(int indexOfChar) const {
  // An opponent only is never the player's: not even the developer switch unlocks it.
  if (!IsForSale(indexOfChar)) return false;
  return isUnlockAll || ReadSaved(savedkey::UnlockedChar(indexOfChar)) == 1 ||
         GetCharPrice(indexOfChar) == 0;
}

void DataScript::UnlockChar(int indexOfChar) {
  if (!IsForSale(indexOfChar)) return;
  WriteSaved(savedkey::UnlockedChar(indexOfChar), 1);
}

int DataScript::GetCoin() { return ReadSaved(savedkey::kSecondCoin); }

// Adds to the balance instead of replacing it: with 100 saved, 50 gives 150 and -30 gives 70.
void DataScript::SaveCoin(int numCoin) {
  WriteSaved(savedkey::kSecondCoin, AddClamped(GetCoin(), numCoin));
}

int DataScript::GetHiScore() { return ReadSaved(savedkey::kHiScore); }

// Replaces the stored score without comparing the two, so the caller decides whether the new one
// is a record.
void DataScript::SaveHiScore(int newHiScore) { WriteSaved(savedkey::kHiScore, newHiScore); }

bool DataScript::HasBuyRemoveAds() { return ReadSaved(savedkey::kRemoveAds) != 0; }

void DataScript::BuyRemoveAds() { WriteSaved(savedkey::kRemoveAds, 1); }

}  // namespace sl
