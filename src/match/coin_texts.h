// Labels that show coins: the balance that follows every change, the menu's second
// counter, and a fixed zero.
#pragma once
#include "platform/engine.h"

namespace sl {

class Text;

// Shows "coin" and follows it while a coin controller runs.
class CoinTxtUI : public Component {
  SL_COMPONENT(CoinTxtUI, Component)
 public:
  Ref<Text> coinTxt;

  void Start() override;
  void OnDestroy() override;
  void UpdateTextCoin();

 private:
  bool subscribed_ = false;
};

// Shows the second counter "Coin"; never the coins matches pay.
class UI_Coin_Menu : public Component {
  SL_COMPONENT(UI_Coin_Menu, Component)
 public:
  static Ref<UI_Coin_Menu> instance;
  Ref<Text> txt_numCoin;

  void Awake() override;
  void Update() override;
  void UpdateCoin();
};

// Shows a fixed zero.
class UI_Coin : public Component {
  SL_COMPONENT(UI_Coin, Component)
 public:
  static Ref<UI_Coin> instance;
  Ref<Text> txt_numCoin;

  void Awake() override;
  void Start() override;
  void UpdateCoin() {}
};

}  // namespace sl
