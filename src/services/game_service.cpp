#include "services/game_service.h"

#include "platform/application.h"
#include "progress/game_settings.h"
#include "progress/saved_data.h"
#include "services/http_probe.h"

namespace sl {

Ref<GameService> GameService::Instance;

SL_DEFINE_COMPONENT(GameService) {
  b.Field("probeAddress", &GameService::probeAddress);
  b.Field("probeMarker", &GameService::probeMarker);
  b.Field("timeoutSeconds", &GameService::timeoutSeconds);
  b.Op("ManualConnect", &GameService::ManualConnect);
  b.Op("ShowLeaderBoard", &GameService::ShowLeaderBoard);
  b.Op("SubmitScore", &GameService::SubmitScore);
  b.Op("OnPlayerConnected", &GameService::OnPlayerConnected);
  b.Op("OnPlayerDisconnected", &GameService::OnPlayerDisconnected);
}

SL_DEFINE_COMPONENT(ApplicationManager) { b.Op("Quit", &ApplicationManager::Quit); }

void GameService::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());  // a later copy gives way to the long-lived one
    return;
  }
  Instance = Ref<GameService>(this);
  owner_ = true;
  Engine::Current().DontDestroyOnLoad(gameObject());
}

void GameService::OnDestroy() {
  // A probe still running is abandoned: it stops at once and its answer is dropped.
  worker_.reset();
  onAnswer_ = nullptr;
}

int GameService::TimeoutSeconds() const {
  if (timeoutSeconds > 0) return timeoutSeconds;
  return GameSettings::Current().GetInt(GameSettings::kProbeTimeoutSeconds, kDefaultTimeoutSeconds);
}

std::string GameService::Address() const {
  return probeAddress.empty() ? GameSettings::Current().Get(GameSettings::kProbeAddress)
                              : probeAddress;
}

std::string GameService::Marker() const {
  return probeMarker.empty() ? GameSettings::Current().Get(GameSettings::kProbeMarker)
                             : probeMarker;
}

std::string GameService::GetHtmlFromUri(const std::string& resource) {
  InitNetwork();  // the main loop's thread: the network is set up on first use
  return sl::GetHtmlFromUri(resource, TimeoutSeconds());
}

bool GameService::CheckConnection() {
  InitNetwork();
  const std::string marker = Marker();
  return HoldsMarker(sl::GetHtmlFromUri(Address(), TimeoutSeconds(), nullptr, marker), marker);
}

bool GameService::CheckConnectionLater(const Ref<Component>& asker,
                                       std::function<void(bool)> onAnswer) {
  if (worker_) {
    if (asker_.get()) return false;
    // The one who asked has gone: the running probe answers the new asker instead.
    asker_ = asker;
    onAnswer_ = std::move(onAnswer);
    return true;
  }
  asker_ = asker;
  onAnswer_ = std::move(onAnswer);
  worker_ = std::make_shared<ProbeWorker>(Address(), Marker(), TimeoutSeconds());
  return true;
}

void GameService::Update() {
  if (!worker_ || !worker_->done()) return;
  const bool answer = worker_->answer();
  worker_.reset();
  auto onAnswer = std::move(onAnswer_);
  onAnswer_ = nullptr;
  const bool askerThere = asker_.get() != nullptr;
  asker_.reset();
  if (askerThere && onAnswer) onAnswer(answer);  // a menu that has gone hears nothing
}

void ApplicationManager::Quit() {
  FlushSaved();
  Application::Quit();
}

}  // namespace sl
