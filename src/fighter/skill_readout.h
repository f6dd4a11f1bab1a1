// The HUD's small skill readout for players on keys or a gamepad: the lead fighter's three
// skills with the seconds each still needs, shown while the touch buttons are hidden, and a
// short "NOT READY" cue on the slot a press found recovering. Drawing only: it reads the
// fighter and changes nothing of the match.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class CanvasGroup;
class Image;
class Text;

class SkillReadout : public Component {
  SL_COMPONENT(SkillReadout, Component)
 public:
  Ref<CanvasGroup> group;          // the whole readout, hidden while the touch buttons show
  std::vector<Ref<Image>> slots;   // in slot order: the slot's backing
  std::vector<Ref<Text>> seconds;  // in slot order: key and seconds left, or the key alone
  Ref<Text> notReadyText;          // the cue, under the slots
  float cueSeconds = 0.8f;
  static Ref<SkillReadout> instance;

  void Awake() override;
  void Update() override;
  // A press on slot (from 0) that was still recovering.
  void NotReady(int indexOfSlot);
  // The label of one slot: its key, then the whole seconds left when it is recovering.
  static std::string SlotLabel(int indexOfSlot, float cooldown);

 private:
  int cueSlot_ = -1;
  float cueLeft_ = 0;
};

}  // namespace sl
