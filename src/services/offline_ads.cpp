/*
 * Stands in for an advertising network by showing a card built from a template for rewarded
 * placements, a limited number of times per service. Show either reports failure before it returns
 * or hands the caller's callback to the card, which holds it from then on.
 */
#include "services/offline_ads.h"

#include "platform/log.h"
#include "services/reward_video_card.h"

namespace sl {

const char* ShowResultName(ShowResult r) {
  switch (r) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "failed";
}

void OfflineAdService::Initialize(const std::string& gameId, bool testMode) {
  initialized_ = true;
  Log::Debug("ads: offline (game " + gameId + (testMode ? ", test mode)" : ")"));
}

bool OfflineAdService::IsPlainVideo(const std::string& placement) {
  return placement.empty() || placement == kDefaultPlacement;
}

bool OfflineAdService::IsReady(const std::string& placement) {
  // With 3 shows allowed, the fourth request is refused; so is one made before Initialize or while
  // a card is still up.
  return initialized_ && !IsPlainVideo(placement) && showsLeft_ > 0 && !card_;
}

void OfflineAdService::Show(const std::string&) {
  // A plain video never fills offline, so there is nothing to show.
}

void OfflineAdService::Show(const std::string& placement, ShowOptions options) {
  // Takes options by reference, so it must not be used once the callback has been moved into the
  // card.
  auto report = [&](ShowResult r) {
    if (options.resultCallback) options.resultCallback(r);
  };
  if (!IsReady(placement)) return report(ShowResult::Failed);
  Engine& engine = Engine::Current();
  const GameObject* tmpl = engine.FindTemplate(kCardTemplate);
  GameObject* obj = tmpl ? engine.Instantiate(*tmpl) : nullptr;
  RewardVideoCard* card = obj ? obj->GetComponent<RewardVideoCard>() : nullptr;
  if (!card) {
    Log::Error(std::string("ads: the template ") + kCardTemplate + " is missing or has no card");
    if (obj) Destroy(obj);
    return report(ShowResult::Failed);
  }
  // Above every scene and kept across loads, so a scene change behind it leaves it up.
  engine.DontDestroyOnLoad(obj);
  // Counted only once a card exists: a missing template uses up no show, while an opened video
  // does, however it ends.
  --showsLeft_;
  card_ = Ref<RewardVideoCard>(card);
  card->Open(seconds_, std::move(options.resultCallback));
}

}  // namespace sl
