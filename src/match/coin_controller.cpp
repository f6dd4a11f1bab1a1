/*
 * Changes the stored coin balance and tells subscribers about it. The balance itself stays in the
 * store and is read afresh for each change; AddCoin and UseCoin go through SetCoin, which writes
 * and then notifies. Handlers receive no value and have to ask for the balance themselves.
 */
#include "match/coin_controller.h"

#include <algorithm>

#include "progress/saved_data.h"

namespace sl {

Ref<CoinController> CoinController::instance;

namespace {

// A balance another copy of the game changed shows at once.
const bool g_listening = [] {
  // Registered once at program start; the instance is looked up at each change, so none needs to
  // exist yet.
  AddStoreChangeListener([](const std::string& key) {
    if (key == savedkey::kCoin)
      if (CoinController* coins = CoinController::instance.get()) coins->Notify();
  });
  return true;
}();

}  // namespace

SL_DEFINE_COMPONENT(CoinController) {
  b.Op("AddCoin", &CoinController::AddCoin);
  b.Op("UseCoin", &CoinController::UseCoin);
  b.Priority(10);
}

void CoinController::Start() {
  CreateSaved(savedkey::kCoin, 0);
  instance = Ref<CoinController>(this);
}

int CoinController::GetCurrentCoin() { return ReadSaved(savedkey::kCoin); }

// The sum is made in 64 bits and then clamped: 2147483600 + 100 stores 2147483647 instead of
// overflowing.
void CoinController::AddCoin(int numCoin) { SetCoin(std::int64_t{GetCurrentCoin()} + numCoin); }

void CoinController::UseCoin(int numCoin) { SetCoin(std::int64_t{GetCurrentCoin()} - numCoin); }

PurchaseResult CoinController::Buy(int price, const std::string& unlockKey) {
  const PurchaseResult result = BuySaved(savedkey::kCoin, price, unlockKey);
  // BuySaved bypasses SetCoin, so a completed purchase has to notify here.
  if (result == PurchaseResult::Bought) Notify();
  return result;
}

void CoinController::SetCoin(std::int64_t newBalance) {
  WriteSaved(savedkey::kCoin, ClampToInt32(newBalance));
  Notify();
}

void CoinController::Notify() {
  // A handler may subscribe or unsubscribe others while we go: walk a copy, and skip any
  // that was removed meanwhile.
  std::vector<OnCoinChange> handlers = onCoinChange;
  for (const OnCoinChange& handler : handlers) {
    if (std::find(onCoinChange.begin(), onCoinChange.end(), handler) == onCoinChange.end())
      continue;
    handler();
  }
  // Dead handlers are removed only after the walk.
  std::erase_if(onCoinChange, [](const OnCoinChange& h) { return !h.alive(); });
}

void CoinController::RegisterDelegate(const OnCoinChange& newFunction) {
  onCoinChange.push_back(newFunction);
}

void CoinController::UnRegisterDelegate(const OnCoinChange& newFunction) {
  auto it = std::find(onCoinChange.begin(), onCoinChange.end(), newFunction);
  // Removes one match: a handler registered twice needs two calls.
  if (it != onCoinChange.end()) onCoinChange.erase(it);
}

int CoinController::GetRewardCoin(RewardCoinMode mode) {
  switch (mode) {
    case RewardCoinMode::SOLO:
      return 100;
    case RewardCoinMode::TEAM:
      return 200;
  }
  return 0;
}

}  // namespace sl
