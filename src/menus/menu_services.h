// What the menu asks of the platform services that are built on their own: the
// connectivity check and the rewarded video. A service fills its entry while it runs and
// clears it when it goes; the menu skips a call whose entry is empty.
#pragma once
#include <functional>
#include <string>

namespace sl {

struct MenuServices {
  std::function<bool()> checkConnection;
  std::function<bool(const std::string& placement)> isAdReady;
  // Shows the placement with the add-coin reward mode set.
  std::function<void(const std::string& placement)> showAddCoinVideo;

  bool CheckConnection() const { return checkConnection && checkConnection(); }
  bool IsAdReady(const std::string& placement) const { return isAdReady && isAdReady(placement); }
};

MenuServices& GetMenuServices();

}  // namespace sl
