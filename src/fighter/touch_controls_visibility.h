// Shows the on-screen controls while the game is played by touch and fades them out once
// keys or a gamepad are used (a touch brings them back); the "touchControls" setting can
// keep them always shown or always hidden. Only the drawing changes: a faded button still
// answers a finger where it stands, so a recorded match plays back the same either way.
#pragma once
#include "platform/engine.h"

namespace sl {

class CanvasGroup;
class Input;

class TouchControlsVisibility : public Component {
  SL_COMPONENT(TouchControlsVisibility, Component)
 public:
  enum Setting { kFollowInput = 0, kAlwaysShown = 1, kAlwaysHidden = 2 };

  Ref<CanvasGroup> group;         // fades the controls
  float padAxisThreshold = 0.5f;  // a stick moved this far counts as using the gamepad

  static Ref<TouchControlsVisibility> instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  bool shown() const { return shown_; }

 private:
  // 1 touch, 0 keys or a gamepad, -1 nothing that tells.
  int LastInputKind(const Input& in) const;
  void Show(bool on);
  int setting_ = kFollowInput;
  bool shown_ = true;
};

}  // namespace sl
