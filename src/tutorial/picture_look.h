// Pictures of the lessons and help pages, drawn from data: flat shapes on a backdrop, in a
// frame of `size` units (lower left 0 0), stretched over the widget that shows them. Each
// is registered under its name when its data is loaded.
//
//   <component class="PictureLook" picture="help/guard" size="16 9">
//     <sky top="#1b2a4a" bottom="#2a3a5a"/>
//     <layer name="shield" parallax="1"><circle x="8" y="4.5" r="2" color="#5ab0ff"/></layer>
//   </component>
#pragma once
#include <memory>
#include <string>

#include "platform/engine.h"

namespace sl {

struct StageLook;

class PictureLook : public Component {
  SL_COMPONENT(PictureLook, Component)
 public:
  std::string picture;  // the name images use
  Vec3 size{16, 9, 0};

  // Makes the look drawable under the name (replacing an earlier one of that name).
  static void Register(const std::string& name, Vec3 size, std::shared_ptr<const StageLook> look);
};

}  // namespace sl
