/*
 * Drives a match through Playing, Paused and GameOver: Pause, Resume and the GameOver routine only
 * ask GSM for a new state, and ProcessWhenGameStateChange, subscribed in Awake, sets the panels
 * and the time scale. Entering GameOver works out rewardCoin, but coins move only in PayReward,
 * reached from Replay, Quit, PayRewardOnLeave or a late DoubleCoin. Replay, Quit and QuitBtnClick
 * share the leaving_ flag, so only the first of them takes effect. In survival, GenNextEnemy
 * counts a knock-out and starts a delayed spawn.
 */
#include "match/game_controller.h"

#include <string>

#include "match/ad_requests.h"
#include "match/background_script.h"
#include "match/coin_controller.h"
#include "match/health_watcher.h"
#include "match/player_spawner.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "progress/game_settings.h"
#include "sound/sound_manager.h"

namespace sl {

Ref<GameController> GameController::Instance;

SL_DEFINE_COMPONENT(GameController) {
  b.Priority(30);
  b.Field("delayGameOver", &GameController::delayGameOver);
  b.Field("deltaX", &GameController::deltaX);
  b.Field("minPointX", &GameController::minPointX);
  b.Field("maxPointX", &GameController::maxPointX);
  b.Field("pausePanel", &GameController::pausePanel);
  b.Field("gameoverPanel", &GameController::gameoverPanel);
  b.Field("helpPanel", &GameController::helpPanel);
  b.Field("doubleCoinPanel", &GameController::doubleCoinPanel);
  b.Field("rewardVideoBtn", &GameController::rewardVideoBtn);
  b.Field("resultText", &GameController::resultText);
  b.Field("coinTxt", &GameController::coinTxt);
  b.Field("detailTxt", &GameController::detailTxt);
  b.Field("rewardCoin", &GameController::rewardCoin);
  b.Field("isWin", &GameController::isWin);
  b.Field("hasWatchVideo", &GameController::hasWatchVideo);
  b.Field("numKill", &GameController::numKill);
  b.Field("isGentingNextE", &GameController::isGentingNextE);
  b.Op("Pause", &GameController::Pause);
  b.Op("Resume", &GameController::Resume);
  b.Op("Replay", &GameController::Replay);
  b.Op("Quit", &GameController::Quit);
  b.Op("QuitBtnClick", &GameController::QuitBtnClick);
  b.Op("Share", &GameController::Share);
  b.Op("Rate", &GameController::Rate);
  b.Op("RewardVideoBtnClick", &GameController::RewardVideoBtnClick);
  b.Op("ClickYesToWatchVideo", &GameController::ClickYesToWatchVideo);
  b.Op("ClickNoToWatchVideo", &GameController::ClickNoToWatchVideo);
  b.Op("DoubleCoin", &GameController::DoubleCoin);
  b.Op("ShowHelpPanel", &GameController::ShowHelpPanel);
  b.Op("HideHelpPanel", &GameController::HideHelpPanel);
  b.Op("GenNextEnemy", &GameController::GenNextEnemy);
  b.RoutineNamed("GameOver", &GameController::GameOver);
  b.RoutineNamed("GenNextEnemyThread", &GameController::GenNextEnemyThread);
}

namespace {

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
void Say(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.get()) t->SetText(text);
}
void Click() {
  if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeClickSound();
}
int SpawnerMode() {
  PlayerSpawner* spawner = PlayerSpawner::instance.get();
  return spawner ? spawner->mode : 0;
}

}  // namespace

constexpr char kVideo[] = "video";
constexpr char kRewardedVideo[] = "rewardedVideo";

void GameController::Awake() {
  Instance = Ref<GameController>(this);
  GSM = std::make_shared<GameStateManager>();
  // Subscribed before the first SetGameState, so the handler can act on the switch to Playing and
  // start the match with time running.
  handlerId_ = GSM->Subscribe([this] { ProcessWhenGameStateChange(); });
  GSM->SetGameState(GameState::Playing);
}

void GameController::Start() {
  if (BackgroundScript* bg = BackgroundScript::instance.get()) {
    // A stage from -10 to 10 with deltaX 0.5 gives limits of -9.5 and 9.5. Without a
    // BackgroundScript the field values stay in force.
    minPointX = bg->minBgX + deltaX;
    maxPointX = bg->maxBgX - deltaX;
  }
}

void GameController::OnDestroy() {
  // A manager still held elsewhere must not call back into a destroyed controller.
  if (GSM) GSM->Unsubscribe(handlerId_);
}

void GameController::Update() {
  const Input& input = CurrentInput();
  if (input.GetKeyDown("R")) Replay();
  if (input.GetKeyDown("Escape") || input.GetKeyDown("Back")) {
    switch (state()) {
      case GameState::GameOver:
        Quit();
        break;
      case GameState::Paused:
        Resume();
        break;
      default:
        Pause();
        break;
    }
  }
}

void GameController::ProcessWhenGameStateChange() {
  Log::Debug(std::string("Gamestate change from ") + GameStateName(GSM->lastGameState) + " to " +
             GameStateName(GSM->gameState));
  switch (GSM->gameState) {
    case GameState::Playing:
      Show(pausePanel, false);
      Time::SetTimeScale(1);
      Log::Debug("nothing2");
      break;
    case GameState::Paused:
      Time::SetTimeScale(0);
      Show(pausePanel, true);
      break;
    case GameState::GameOver:
      Show(pausePanel, false);
      Show(gameoverPanel, true);
      // Game time stays frozen behind the result panel, so every way out sets the scale back to 1
      // before the next scene runs.
      Time::SetTimeScale(0);
      ShowResult();
      break;
    default:
      break;
  }
}

void GameController::ShowResult() {
  HealthWatcher* watcher = HealthWatcher::instance.get();
  // Survival is tested before health: a run ends as a loss whatever the watcher says, and isWin
  // stays false.
  if (SpawnerMode() == PlayerSpawner::MODE_SURVIVAL) {
    Say(resultText, "YOU LOSE");
    Say(detailTxt, std::to_string(numKill) + (numKill == 1 ? " KNOCK-OUT" : " KNOCK-OUTS"));
    rewardCoin = GetSurvivalRewardCoin(numKill);
    GetAdRequests().ShowAd(kVideo);
  } else if (watcher && watcher->currentPlayersHealth <= 0) {
    // Checked first, so a double knock-out is a loss.
    Say(resultText, "YOU LOSE");
    rewardCoin = kLossReward;
    GetAdRequests().ShowAd(kVideo);
  } else {
    // A win shows no video here; isWin makes Replay or Quit show it on the way out, unless the
    // player agreed to the rewarded one.
    isWin = true;
    Say(resultText, "YOU WIN");
    rewardCoin = SpawnerMode() == PlayerSpawner::MODE_TEAM ? kTeamWinReward : kSoloWinReward;
    if (GetAdRequests().IsReady(kRewardedVideo)) Show(rewardVideoBtn, true);
  }
  Say(coinTxt, "+" + std::to_string(rewardCoin));
}

// The table covers 0 to 4 knock-outs, and from 5 on each is worth 300: 4 pay 1000, 5 pay 1500. A
// negative count pays as 0 does.
int GameController::GetSurvivalRewardCoin(int numKill) {
  static constexpr int kTable[] = {50, 100, 300, 500, 1000};
  if (numKill < 0) return kTable[0];
  if (numKill < 5) return kTable[numKill];
  return numKill * 300;
}

void GameController::Pause() {
  if (state() == GameState::GameOver) return Quit();
  GSM->SetGameState(GameState::Paused);
  Click();
}

void GameController::Resume() {
  GSM->SetGameState(GameState::Playing);
  Click();
}

bool GameController::BeginLeaving() {
  if (leaving_) return false;
  // Nothing here clears the flag again; a replay relies on the newly loaded scene bringing its own
  // controller.
  leaving_ = true;
  return true;
}

void GameController::PayReward() {
  // A reward of 100 already paid and then doubled to 200 leaves 200 - 100 = 100 owed; a repeated
  // call finds 0 and returns.
  const int owed = rewardPaid_ ? rewardCoin - paidCoin_ : rewardCoin;
  if (rewardPaid_ && owed <= 0) return;
  CoinController* coins = CoinController::instance.get();
  if (!coins) {
    Log::Warn("GameController: no coin controller; " + std::to_string(owed) + " coins not paid");
    return;
  }
  coins->AddCoin(owed);
  // Recorded only after AddCoin, so a missing coin controller leaves the whole reward owed and a
  // later call can still pay it.
  rewardPaid_ = true;
  paidCoin_ = rewardCoin;
}

void GameController::PayRewardOnLeave() {
  if (state() == GameState::GameOver) PayReward();
}

void GameController::Replay() {
  if (!BeginLeaving()) return;
  Time::SetTimeScale(1);
  // Replay also works in mid-match, when rewardCoin still has its field value, 0 by default, and
  // the balance does not change.
  PayReward();
  Click();
  LoadScene(gameObject()->scene() ? gameObject()->scene()->buildIndex() : 1);
  if (isWin && !hasWatchVideo) GetAdRequests().ShowAd(kVideo);
}

void GameController::Quit() {
  if (!BeginLeaving()) return;
  Time::SetTimeScale(1);
  LoadScene(kMenuScene);
  PayReward();
  if (isWin && !hasWatchVideo) GetAdRequests().ShowAd(kVideo);
  Click();
}

// Unlike Quit, this way out pays no reward and asks for the video whether or not the match was
// won.
void GameController::QuitBtnClick() {
  if (!BeginLeaving()) return;
  Time::SetTimeScale(1);
  LoadScene(kMenuScene);
  Click();
  GetAdRequests().ShowAd(kVideo);
}

void GameController::Rate() {
  Click();
  Application::OpenURL(GameSettings::Current().StorePageAddress());
}

void GameController::RewardVideoBtnClick() {
  Show(rewardVideoBtn, false);
  Show(doubleCoinPanel, true);
  Show(gameoverPanel, false);
}

void GameController::ClickYesToWatchVideo() {
  // Set on agreement, before the video is requested, so leaving later shows no second video even
  // if this one was not watched to its end.
  hasWatchVideo = true;
  // The ad controller sets the double-coin mode itself while this controller lives.
  GetAdRequests().ShowAd(kRewardedVideo);
  Show(gameoverPanel, true);
  Show(doubleCoinPanel, false);
}

void GameController::ClickNoToWatchVideo() {
  Show(doubleCoinPanel, false);
  Show(gameoverPanel, true);
}

void GameController::DoubleCoin() {
  rewardCoin *= 2;
  Say(coinTxt, "+" + std::to_string(rewardCoin));
  // The video sent the game to the background, which paid the reward: add what it doubled.
  if (rewardPaid_) PayReward();
}

void GameController::ShowHelpPanel() { Show(helpPanel, true); }
void GameController::HideHelpPanel() { Show(helpPanel, false); }

Routine GameController::GameOver() {
  co_await Wait(delayGameOver);
  GSM->SetGameState(GameState::GameOver);
}

void GameController::GenNextEnemy() {
  // While a spawn is pending, further calls neither count a knock-out nor start a second routine,
  // so one fallen opponent reported twice counts once.
  if (isGentingNextE) return;
  isGentingNextE = true;
  ++numKill;
  StartRoutine(GenNextEnemyThread());
}

Routine GameController::GenNextEnemyThread() {
  co_await Wait(kNextEnemyDelay);
  if (PlayerSpawner* spawner = PlayerSpawner::instance.get()) spawner->GenRandomEnemy();
  // Cleared even when no spawner exists; otherwise every later knock-out would be ignored.
  isGentingNextE = false;
}

}  // namespace sl
