// The main menu's controller: the handlers of its buttons. Two pages (play, settings and
// links; the modes), the settings with the sound and music switches, the store and social
// links, the coin-video offer, quitting and erasing the saved progress.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class CharSelectionControler;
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
  std::string fbUrl;  // empty: the social page of the game's settings

  void Awake() override;
  void Start() override;

  void PlayBtnClick();
  void BackToMainMenu();
  void SoloBtnClick();
  void TeamBtnClick();
  void SurvivalBtnClick();
  void TrainingBtnClick();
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
  void ResetData();

 private:
  void SetMode(int mode);
};

}  // namespace sl
