// The advertising service as the ad controller uses it: initialised once with the game's
// id, asked whether a placement is ready, and asked to show one, with or without a result
// callback. A platform build plugs in a real network here; without one the game uses the
// offline stand-in (offline_ads.h).
#pragma once
#include <functional>
#include <string>

namespace sl {

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult r);  // "failed", "skipped", "finished"

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // An empty placement stands for the service's default one.
  virtual bool IsReady(const std::string& placement) = 0;
  virtual void Show(const std::string& placement) = 0;
  virtual void Show(const std::string& placement, ShowOptions options) = 0;
};

}  // namespace sl
