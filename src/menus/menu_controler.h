// The main menu's controller: the handlers of its buttons. Two pages (play, settings and
// links; the modes and the versus and level screens), the settings with the sound and music
// switches, the store and social links (the developer's page after a connectivity probe
// that runs off the main loop), the coin-video offer, quitting and erasing the saved
// progress. A short notice line says why something could not be done.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class CharSelectionControler;
class Text;
class Toggle;

class MenuControler : public Component {
  SL_COMPONENT(MenuControler, Component)
 public:
  static constexpr char kRewardedVideo[] = "rewardedVideo";

  static Ref<MenuControler> instance;

  Ref<Toggle> togleSound, togleMusic;
  Ref<GameObject> btnGroup;
  Ref<GameObject> btnGroup1, btnGroup2;
  Ref<GameObject> selectCharPanel;
  Ref<CharSelectionControler> charSelectionControler;
  Ref<GameObject> rewardVideoBtn, rewardVideoPanel;
  // The video offer's question, with {coins} for what the video pays.
  Ref<Text> rewardQuestionTxt;
  std::string rewardQuestionText = "WATCH A VIDEO FOR {coins} FREE COINS?";
  // The developer's second counter: only under --dev, since no play changes it.
  Ref<GameObject> secondCoinBar;
  // Panels the back key closes, the first one shown; with none, it leaves the mode page.
  std::vector<Ref<GameObject>> backClosesPanels;
  std::string fbUrl;       // empty: the social page of the game's settings
  Ref<Text> moreGamesTxt;  // the label that shows the probe under way
  std::string moreGamesText = "MORE GAMES";
  std::string checkingText = "CHECKING";
  Ref<Text> noticeTxt;
  std::string noConnectionText = "NO CONNECTION";
  std::string noOpenerText = "NO BROWSER TO OPEN THE PAGE";
  float noticeSeconds = 3;  // unscaled

  void Awake() override;
  void Start() override;
  void Update() override;

  void PlayBtnClick();
  void BackToMainMenu();
  void SoloBtnClick();
  void TeamBtnClick();
  void SurvivalBtnClick();
  void TrainingBtnClick();
  void VersusBtnClick();
  void ShowSelectCharPanel();
  void HideSelectCharPanel();
  void ShowBtnGroup();
  void OpenSetting();
  void HideSetting();
  void TogleSound();
  void TogleMusic();
  void Rate();
  void MoreGame();
  void Like();
  void RewardVideoBtnClick();
  void ClickYes();
  void ClickNo();
  void Quit();
  // The back key: closes the panel on top, else steps back a page.
  void Back();
  void ResetData();
  // What the screen shows of the saved data after an erase: balance, badges.
  void RefreshAfterErase();
  void Notice(const std::string& text);

 private:
  void SetMode(int mode, bool versus = false);
  void Open(const std::string& address);
  float noticeLeft_ = 0;
};

}  // namespace sl
