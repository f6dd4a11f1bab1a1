// A fighter button of the selection panel (its portrait and, while the fighter is locked,
// a price badge) or, with isStageBtn, a stage button. Touching a locked fighter buys it at
// once when the coins suffice; when they do not, the panel says what it costs and how much is
// missing. An opponent-only fighter wears its mark instead of a badge and is never bought.
#pragma once
#include "platform/engine.h"

namespace sl {

class Image;
class Text;

class CharButton : public Component {
  SL_COMPONENT(CharButton, Component)
 public:
  int indexOfChar = 0;  // character index, or stage index on a stage button
  bool isStageBtn = false;
  Ref<Image> backgroundImg;
  Ref<Image> charIcon;
  Ref<Text> priceTxt;  // its parent object is the price badge
  // Shown in place of the badge on an opponent-only fighter (never sold, never the player's).
  Ref<GameObject> opponentOnlyMark;
  Vec3 normalColor{0.2f, 0.22f, 0.3f};
  Vec3 highlightColor{0.95f, 0.75f, 0.2f};

  void Start() override;

  void SetPriceTxt();
  void SWitchOff();
  void SwitchOn();
  void Click();
  void SelectStage();

 private:
  void SetBackground(Vec3 color);
  bool on_ = false;  // marked before its first frame (a stage grid still hidden) stays marked
};

}  // namespace sl
