// Training's "Drill" button: shown only in a training match; it opens the timed defend
// drill and stays disabled while a drill runs or closes, so that the closing one cannot
// hide the next.
#pragma once
#include "platform/engine.h"

namespace sl {

class MoveListController;

class DrillButton : public Component {
  SL_COMPONENT(DrillButton, Component)
 public:
  Ref<MoveListController> drill;

  void Start() override;
  void Update() override;

  void OpenDrill();
};

}  // namespace sl
