// What a stage looks like, as its data file describes it: a sky gradient and layers of
// flat shapes, back to front. Each layer has a parallax factor: 1 moves with the world (the
// floor the fighters stand on), 0 stays with the camera (a far sky), between slides slower.
// Coordinates are metres from the stage's centre.
//
//   <component class="StageBackground" size="26 14">
//     <sky top="#1b2a4a" bottom="#e8a060"/>
//     <layer name="hills" parallax="0.3">
//       <rect x="-13" y="-1" w="26" h="3" color="#2f4f3a"/>      x, y: lower left corner
//       <circle x="4" y="5" r="1.2" color="#fff4c0"/>
//       <polygon points="-13 -1 -8 3 -3 -1" color="#3a5f48"/>   at least three corners
//     </layer>
//   </component>
#pragma once
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "platform/vec.h"

namespace sl {

struct StageShape {
  enum class Kind { Rect, Circle, Polygon };
  Kind kind = Kind::Rect;
  std::vector<Vec2> points;  // rect: lower left and size; circle: centre and (r, r)
  Color color;
};

struct StageLayer {
  std::string name;
  float parallax = 1;
  std::vector<StageShape> shapes;
};

struct StageLook {
  Color skyTop, skyBottom;
  std::vector<StageLayer> layers;
};

// Reads the look from a component element (its attributes and <field> children are the
// component's own and are skipped). False with a located fault in error.
bool ParseStageLook(const pugi::xml_node& node, StageLook& out, std::string& error);


}  // namespace sl
