// The match controller: the match's state machine and what each state shows, the pause and
// result panels' handlers, the reward, the stage's walking limits and survival's ladder.
#pragma once
#include <memory>

#include "match/game_state.h"
#include "platform/engine.h"

namespace sl {

class Text;

class GameController : public Component {
  SL_COMPONENT(GameController, Component)
 public:
  static constexpr int kMenuScene = 0;
  static constexpr float kNextEnemyDelay = 2;  // seconds of game time
  static constexpr int kLossReward = 40, kSoloWinReward = 100, kTeamWinReward = 200;

  static Ref<GameController> Instance;

  std::shared_ptr<GameStateManager> GSM;
  float delayGameOver = 2;
  float deltaX = 0.5f;
  float minPointX = -8, maxPointX = 8;
  Ref<GameObject> pausePanel, gameoverPanel, helpPanel, doubleCoinPanel;
  Ref<GameObject> rewardVideoBtn;
  Ref<Text> resultText, coinTxt;
  Ref<Text> detailTxt;  // under the verdict: a survival run's knock-outs
  int rewardCoin = 0;
  bool isWin = false;
  bool hasWatchVideo = false;
  int numKill = 0;
  bool isGentingNextE = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Pause();
  void Resume();
  void Replay();
  void Quit();
  void QuitBtnClick();
  void Share() { Quit(); }
  void Rate();
  void RewardVideoBtnClick();
  void ClickYesToWatchVideo();
  void ClickNoToWatchVideo();
  void DoubleCoin();
  void ShowHelpPanel();
  void HideHelpPanel();
  virtual void GenNextEnemy();
  static int GetSurvivalRewardCoin(int numKill);

  virtual Routine GameOver();
  Routine GenNextEnemyThread();

  // The game closes or goes to the background: a reward shown on the result panel is paid
  // now, as leaving the panel would pay it, since the player may never come back to it.
  void PayRewardOnLeave();

  GameState state() const { return GSM ? GSM->gameState : GameState::NullState; }
  bool rewardPaid() const { return rewardPaid_; }

 private:
  void ProcessWhenGameStateChange();
  void ShowResult();
  // The first way out of the match wins; later ones (the same tick) do nothing, so the
  // reward is paid at most once.
  bool BeginLeaving();
  // Pays what is owed and not paid yet: the reward the first time, afterwards only what a
  // later DoubleCoin added to it.
  void PayReward();
  bool leaving_ = false;
  bool rewardPaid_ = false;
  int paidCoin_ = 0;
  GameStateManager::HandlerId handlerId_ = 0;
};

}  // namespace sl
