// The menu's small widgets: a two-picture sound switch, a dialog's close button, the
// leaderboard button, a panel that marks the stored character, and the menu's music.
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

// Starts the music when its scene opens, and lets a music switch start or stop it.
class MenuMusic : public Component {
  SL_COMPONENT(MenuMusic, Component)
 public:
  void Start() override;
  void FollowSetting();  // plays while the setting is on, else stops
};

}  // namespace sl
