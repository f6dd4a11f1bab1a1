// Reads an animator's clips from template data:
//   <component class="Animator" default="Idle" updateMode="game|unscaled" speed="1">
//     <clip state="Attack1" duration="0.4" end="hold|loop|next:Idle">
//       <event t="0.2" op="CastAttack"/>              operation, no argument
//       <event t="0.3" op="CastLionKick" int="1"/>    argument: int=, float= or string=
//       <event t="0.4" routine="ReturnIdleAfterAttack"/>
//       <flag t="0" field="isDefend" value="true"/>   value: true/false, integer or number
//       <pose t="0"><part name="armR" x="0" y="0" angle="40" scaleX="1" scaleY="1"
//                         color="#rrggbb[aa]" visible="true"/></pose>
//     </clip>
//   </component>
// "end" defaults to hold. Times lie in 0..duration. Faults name the line of the element
// when an XmlSourceScope lends the document's text.
#pragma once
#include <pugixml.hpp>
#include <string>

#include "platform/animation_clip.h"

namespace sl {

// Parses the clips and default state under node into out. On a fault returns false with
// "line N: what" in error (no line when the text is not lent).
bool ParseAnimatorController(const pugi::xml_node& node, AnimatorController& out,
                             std::string& error);

}  // namespace sl
