// Reads an animator's clips from its component element in template data. The element's
// attributes and <field> children are the template loader's (speed="1", updateMode="1" for
// unscaled time, by the enumeration's number); the clips are this reader's:
//   <component class="Animator">
//     <clip state="Idle" duration="1" end="loop" default="true"/>  plays when created or shown
//     <clip state="Attack1" duration="0.4" end="next:Idle">       end: hold (default), loop,
//       <event t="0.2" op="CastAttack"/>                          next:<state>
//       <event t="0.3" op="CastLionKick" int="1"/>    argument: int=, float= or string=
//       <event t="0.4" routine="ReturnIdleAfterAttack"/>
//       <flag t="0" field="isDefend" value="true"/>   value: true/false, integer or number
//       <pose t="0"><part name="armR" x="0" y="0" angle="40" scaleX="1" scaleY="1"
//                         color="#rrggbb[aa]" visible="true"/></pose>
//     </clip>
//   </component>
// Times lie in 0..duration. Faults name the line of the element when an XmlSourceScope
// lends the document's text.
#pragma once
#include <pugixml.hpp>
#include <string>

#include "platform/animation_clip.h"

namespace sl {

// Parses the clips (and the default state among them) under node into out. On a fault returns false
// with "line N: what" in error (no line when the text is not lent).
bool ParseAnimatorController(const pugi::xml_node& node, AnimatorController& out,
                             std::string& error);

}  // namespace sl
