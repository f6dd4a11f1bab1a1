/*
 * Connects the game's ad requests to the plugged-in advertising service and pays for rewarded
 * videos. The surviving controller reads its settings, starts the offline service and publishes
 * IsReady and ShowAd through the shared AdRequests. A rewarded show records who asked under a
 * serial number, and the service's result comes back through Take, which passes a matching one on
 * to the payment.
 */
#include "services/ads_controler.h"

#include "match/ad_requests.h"
#include "match/coin_controller.h"
#include "match/game_controller.h"
#include "platform/log.h"
#include "progress/data_script.h"
#include "progress/game_settings.h"
#include "services/offline_ads.h"

namespace sl {

Ref<AdsControler> AdsControler::Instance;

SL_DEFINE_COMPONENT(AdsControler) {
  b.Field("currentRewardVideoMode", &AdsControler::currentRewardVideoMode);
  b.Op("ShowAd", &AdsControler::ShowAd);
}

void AdsControler::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());  // a later copy gives way to the long-lived one
    return;
  }
  Instance = Ref<AdsControler>(this);
  owner_ = true;
  Engine::Current().DontDestroyOnLoad(gameObject());
  const GameSettings& settings = GameSettings::Current();
  gameID = settings.Get(GameSettings::kGameId);
  rewardValue = settings.GetInt(GameSettings::kRewardValue, kDefaultRewardValue);
  // gameID must be filled by now, since UseService hands it straight to Initialize.
  UseService(std::make_shared<OfflineAdService>(
      settings.GetInt(GameSettings::kOfflineVideoShows, kDefaultOfflineShows),
      static_cast<float>(settings.GetInt(GameSettings::kVideoSeconds, kDefaultVideoSeconds))));
  Ref<AdsControler> self(this);
  AdRequests& requests = GetAdRequests();
  requests.isReady = [self](const std::string& p) { return self && self->IsReady(p); };
  requests.showAd = [self](const std::string& p) {
    if (self) self->ShowAd(p);
  };
}

void AdsControler::OnDestroy() {
  // A copy that gave way in Awake never became the owner, so its end leaves the survivor's
  // requests installed.
  if (!owner_) return;
  GetAdRequests() = AdRequests{};
}

void AdsControler::UseService(std::shared_ptr<AdService> service) {
  service_ = std::move(service);
  if (service_) service_->Initialize(gameID, true);
}

bool AdsControler::IsReady(const std::string& placement) {
  return service_ && service_->IsReady(placement);
}

void AdsControler::ShowAd(const std::string& zone) {
  if (!service_) return;
  const std::uint64_t serial = nextSerial_++;
  ShowOptions options;
  Ref<AdsControler> self(this);
  options.resultCallback = [self, serial](ShowResult r) {
    if (self) self->Take(serial, r);
  };
  // Tested before asker_ changes, so a request refused here leaves the asker of a video still
  // running in place.
  if (!service_->IsReady(zone)) return;
  if (zone == kVideo) {
    // Once the remove-ads product is owned the plain video is not shown any more.
    if (DataScript::HasBuyRemoveAds()) return;
    service_->Show(zone);
    return;
  }
  GameController* match = GameController::Instance.get();
  // Mode and asker are stored before Show because a service may report from inside it, as the
  // offline one does on failure; stored later, that result would find no matching serial.
  currentRewardVideoMode = match ? MODE_DOUBLE_COIN : MODE_ADDCOIN;
  asker_ = Asker{serial, Ref<GameController>(match), CoinController::instance};
  service_->Show(zone, std::move(options));
}

void AdsControler::Take(std::uint64_t serial, ShowResult result) {
  if (serial != asker_.serial) return;  // not the video being shown, or already paid
  // Serials start at 1, so 0 matches no show: if video 5 reports twice, the first report clears
  // the 5 and the second is dropped above.
  asker_.serial = 0;
  AdCallbackhandler(result);
  asker_ = Asker{};
}

void AdsControler::AdCallbackhandler(ShowResult result) {
  if (result != ShowResult::Finished) return;
  // The asker left with its scene: nothing is paid and nothing touched.
  if (currentRewardVideoMode == MODE_ADDCOIN) {
    if (CoinController* coins = asker_.coins.get())
      coins->AddCoin(rewardValue);
    else
      Log::Debug("rewarded video finished after the menu was left: nothing paid");
  } else if (currentRewardVideoMode == MODE_DOUBLE_COIN) {
    if (GameController* match = asker_.match.get())
      match->DoubleCoin();
    else
      Log::Debug("rewarded video finished after the match was left: nothing doubled");
  }
}

}  // namespace sl
