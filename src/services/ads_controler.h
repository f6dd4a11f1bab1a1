// The game's one contact with the advertising service: initialises it once per run, shows
// the plain "video" placement after matches and the "rewardedVideo" that pays when watched
// to the end: in a match it doubles that match's reward, in the menu it adds rewardValue
// coins. A payment goes only to the one who asked, and only while it is still there.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "services/ad_service.h"

namespace sl {

class CoinController;
class GameController;

class AdsControler : public Component {
  SL_COMPONENT(AdsControler, Component)
 public:
  static constexpr int MODE_ADDCOIN = 1;
  static constexpr int MODE_DOUBLE_COIN = 2;
  static constexpr int MODE_NO_THING = 3;
  static constexpr char kVideo[] = "video";
  static constexpr char kRewardedVideo[] = "rewardedVideo";
  static constexpr int kDefaultRewardValue = 150;
  static constexpr int kDefaultOfflineShows = 3;
  static constexpr int kDefaultVideoSeconds = 5;

  static Ref<AdsControler> Instance;

  std::string gameID;  // from the settings
  int currentRewardVideoMode = 0;
  int rewardValue = kDefaultRewardValue;  // from the settings

  void Awake() override;
  void OnDestroy() override;

  void ShowAd(const std::string& zone);
  void AdCallbackhandler(ShowResult result);
  bool IsReady(const std::string& placement);

  // A platform build hands in its network in place of the offline stand-in.
  void UseService(std::shared_ptr<AdService> service);
  AdService* service() const { return service_.get(); }

 private:
  // Who asked for the rewarded video being shown; each show has its own serial, so a
  // result is taken once and a stale one is dropped.
  struct Asker {
    std::uint64_t serial = 0;
    Ref<GameController> match;
    Ref<CoinController> coins;
  };
  void Take(std::uint64_t serial, ShowResult result);
  std::shared_ptr<AdService> service_;  // shared by a copy, which gives way
  Asker asker_;
  std::uint64_t nextSerial_ = 1;
  bool owner_ = false;  // the surviving controller (a later copy gives way)
};

}  // namespace sl
