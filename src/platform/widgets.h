// Widget logic: panels, buttons, sliders, images, labels, toggles. (Stub.)
#pragma once

namespace sl {

class WidgetSystem {
 public:
  void Dispatch();  // step 4: press, release and click callbacks of this tick's input
};

}  // namespace sl
