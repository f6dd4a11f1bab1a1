// The only writer of the player's coins ("coin"); tells its subscribers after every change.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "match/on_coin_change.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace sl {

class CoinController : public Component {
  SL_COMPONENT(CoinController, Component)
 public:
  enum class RewardCoinMode { SOLO = 0, TEAM = 1 };

  static Ref<CoinController> instance;

  void Start() override;

  static int GetCurrentCoin();
  // Balance changes are held inside the 32-bit range; both flush, then notify in
  // subscription order. UseCoin does not check the balance: its callers do.
  void AddCoin(int numCoin);
  void UseCoin(int numCoin);
  // Takes price and sets unlockKey in one write, only when the stored balance covers it
  // (another copy of the game may have spent or earned meanwhile); then notifies.
  PurchaseResult Buy(int price, const std::string& unlockKey);
  void RegisterDelegate(const OnCoinChange& newFunction);
  void UnRegisterDelegate(const OnCoinChange& newFunction);
  std::size_t delegateCount() const { return onCoinChange.size(); }

  static int GetRewardCoin(RewardCoinMode mode);
  // Runs every handler: also when another copy of the game changed the balance.
  void Notify();

 private:
  void SetCoin(std::int64_t newBalance);
  std::vector<OnCoinChange> onCoinChange;
};

}  // namespace sl
