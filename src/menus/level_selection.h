// The level panel: one LevelButton per level with its picture; level 0 is always unlocked
// and marked, the others stay locked (nothing unlocks them). Starting a level is not part
// of the game yet: the panel shows it as coming soon. Clear erases the saved data after
// asking, as the menu's erase does.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class Image;

class LevelButton : public Component {
  SL_COMPONENT(LevelButton, Component)
 public:
  int indexOfLevel = 0;
  Ref<Image> bgImage, levelIcon;
  Ref<GameObject> completeIcon;
  Ref<GameObject> lockIcon;  // over the picture while the level is locked
  Vec3 normalColor{0.2f, 0.22f, 0.3f};
  Vec3 highlightColor{0.95f, 0.75f, 0.2f};

  void Start() override;
  void ShowMark();  // completeIcon shown exactly while the level is unlocked, else the lock
  void SWitchOff();
  void SwitchOn();
  void Click();
};

class LevelSelection : public Component {
  SL_COMPONENT(LevelSelection, Component)
 public:
  static Ref<LevelSelection> instance;

  std::vector<Ref<LevelButton>> levelButtons;  // in level order
  std::vector<std::string> levelSprites;
  Ref<LevelButton> currentSelectButton;
  int currentLevelIndex = 0;

  void Start() override;
  void OnEnable() override;

  static bool HasUnlockLevel(int levelIndex);
  void SelectLevel(int indexOfLevel);
  void Play() {}
  void Clear();
  void Back();

 private:
  void SetUp();
};

}  // namespace sl
