// The menu's small widgets: a two-picture sound switch, a dialog's close button, the
// leaderboard button, a panel that marks the stored character, and the music switch's reach.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class Text;

// A sound switch drawn as a picture: its own image shows sprite_on or sprite_off.
class TogleButton : public Component {
  SL_COMPONENT(TogleButton, Component)
 public:
  std::string sprite_on, sprite_off;
  bool isOn = true;

  void Start() override;
  void SetSprite();
  void Click();
};

// Closes the dialog it sits in: hides the button's parent object.
class OKButton : public Component {
  SL_COMPONENT(OKButton, Component)
 public:
  void Click();
};

class LeaderBoardButton : public Component {
  SL_COMPONENT(LeaderBoardButton, Component)
 public:
  static Ref<LeaderBoardButton> instance;
  // There is no ranking here: a touch shows this notice for a while ("not available offline").
  Ref<GameObject> notice;
  float noticeSeconds = 2.5f;

  void Start() override;
  void Click();
  void FaceBook();  // the game's social page, from the game's settings
};

// Marks the stored character ("CurrentCharacter") on its button with "OK".
class SelectCharacterPanel : public Component {
  SL_COMPONENT(SelectCharacterPanel, Component)
 public:
  static constexpr char kMark[] = "OK";

  std::vector<Ref<Text>> charsBtnTxt;
  int currentCharacter = 0;

  void Start() override;
};

// Lets the music switch start or stop the tune at once (the sound manager's switch only
// stores the setting).
class MenuMusic : public Component {
  SL_COMPONENT(MenuMusic, Component)
 public:
  void FollowSetting();  // plays while the setting is on, else stops
};

}  // namespace sl
