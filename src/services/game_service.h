// The connectivity service: whether the device reaches the internet, by fetching the start
// of a public probe page (address and marker in the settings), plus leaderboard operations
// that do nothing here. CheckConnection blocks its caller; the menu uses
// CheckConnectionLater, which probes on a worker and answers on the main loop.
// ApplicationManager ends the game.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"

namespace sl {

class ProbeWorker;

class GameService : public Component {
  SL_COMPONENT(GameService, Component)
 public:
  static constexpr int kDefaultTimeoutSeconds = 4;

  static Ref<GameService> Instance;

  // Empty (or 0): the settings' probe address, marker and time limit.
  std::string probeAddress, probeMarker;
  int timeoutSeconds = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool CheckConnection();
  std::string GetHtmlFromUri(const std::string& resource);

  // Probes off the main loop; onAnswer runs on the main loop, and only while asker is
  // still there. One probe at a time: false, and nothing asked, while one runs for someone
  // still there (a probe whose asker has gone answers the new one).
  bool CheckConnectionLater(const Ref<Component>& asker, std::function<void(bool)> onAnswer);
  bool probing() const { return worker_ != nullptr; }

  void ManualConnect() {}
  void ShowLeaderBoard() {}
  void SubmitScore() {}
  void OnPlayerConnected() {}
  void OnPlayerDisconnected() {}
  bool HasConnected() const { return false; }

 private:
  int TimeoutSeconds() const;
  std::string Address() const;
  std::string Marker() const;
  std::shared_ptr<ProbeWorker> worker_;
  Ref<Component> asker_;
  std::function<void(bool)> onAnswer_;
  bool owner_ = false;
};

class ApplicationManager : public Component {
  SL_COMPONENT(ApplicationManager, Component)
 public:
  void Quit();  // the store is flushed; the main loop ends after this tick
};

}  // namespace sl
