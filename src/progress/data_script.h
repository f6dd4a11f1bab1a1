// The game's data object: the fighter price list, which fighters are unlocked, the second
// coin counter, the high score and the remove-ads flag. One survives for the whole run.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine.h"

namespace sl {

class DataScript : public Component {
  SL_COMPONENT(DataScript, Component)
 public:
  static constexpr int kStartUnlockedChars = 5;  // fighters 0 to 4 are always unlocked

  static Ref<DataScript> Instance;

  std::vector<int> charPriceInfo;  // coins per character index, from "charpriceinfo"
  bool isUnlockAll = false;        // scene value: every fighter counts as unlocked

  void Awake() override;
  void Start() override;

  // The price of a fighter; an index outside the price list is not for sale (the largest price).
  int GetCharPrice(int indexOfChar) const;
  // False outside the price list and for the not-for-sale mark (an opponent only).
  bool IsForSale(int indexOfChar) const;
  bool HasUnlockChar(int indexOfChar) const;  // never for a fighter not for sale
  void UnlockChar(int indexOfChar);           // a fighter not for sale is ignored

  // The second coin counter "Coin", separate from the coins matches pay.
  static int GetCoin();
  static void SaveCoin(int numCoin);
  static int GetHiScore();
  static void SaveHiScore(int newHiScore);
  static bool HasBuyRemoveAds();
  static void BuyRemoveAds();

 private:
  bool InPriceList(int indexOfChar) const;
};

}  // namespace sl
