// The advertising service when no network is present. The plain "video" placement never
// fills; a rewarded video is the in-game card (reward_video_card.h), offered a few times a
// run and then not ready, as a network with no fill would be. One card at a time.
#pragma once
#include <memory>

#include "platform/engine.h"
#include "services/ad_service.h"

namespace sl {

class RewardVideoCard;

class OfflineAdService : public AdService {
 public:
  static constexpr char kCardTemplate[] = "RewardVideoCard";
  static constexpr char kDefaultPlacement[] = "video";

  OfflineAdService(int shows, float seconds) : showsLeft_(shows), seconds_(seconds) {}

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement) override;
  void Show(const std::string& placement, ShowOptions options) override;

  bool initialized() const { return initialized_; }
  int showsLeft() const { return showsLeft_; }
  RewardVideoCard* card() const { return card_.get(); }

 private:
  static bool IsPlainVideo(const std::string& placement);
  bool initialized_ = false;
  int showsLeft_;
  float seconds_;
  Ref<RewardVideoCard> card_;
};

}  // namespace sl
