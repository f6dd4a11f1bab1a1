// Developer key: Q raises the second coin counter by 5000. Present only with --dev.
#pragma once
#include "platform/engine.h"

namespace sl {

class UtilsInputReceiver : public Component {
  SL_COMPONENT(UtilsInputReceiver, Component)
 public:
  static constexpr int kCoinGift = 5000;
  void Update() override;
};

}  // namespace sl
