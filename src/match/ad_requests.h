// What the match controller asks of the ad controller, which sits above the match: whether
// a placement is ready and to show one. The ad controller fills these while it runs and
// clears them when it goes; without it nothing is ready and nothing is shown.
#pragma once
#include <functional>
#include <string>

namespace sl {

struct AdRequests {
  std::function<bool(const std::string& placement)> isReady;
  std::function<void(const std::string& placement)> showAd;

  bool IsReady(const std::string& placement) const { return isReady && isReady(placement); }
  void ShowAd(const std::string& placement) const {
    if (showAd) showAd(placement);
  }
};

AdRequests& GetAdRequests();

}  // namespace sl
