// A fighter's look as data: a tree of shaped, coloured parts (head, torso, limbs, gear) that
// the animator's poses turn and shift by part name, drawn in a fixed order. Read from the
// figure's component element in the fighter's template:
//   <component class="FighterFigure">
//     <part name="hips" shape="box" size="0.4 0.22" pivot="0 -0.05" color="#3a3f58" order="4"/>
//     <part name="torso" parent="hips" shape="capsule" size="0.42 0.62" offset="0 0.3"
//           color="#b03a2e" order="5"/>
//     <part name="blade" parent="forearmR" shape="polygon" points="0 0 0.06 0 0.03 0.9"
//           color="#d8dde6" order="9"/>
//   </component>
// name: unique. parent: an earlier part (only the first part, the root, has none).
// shape: box (default), ellipse, capsule (a box with round ends along its longer side) or
// polygon (points "x y x y ..." around the joint, at least three; no size). size "w h" above 0.
// pivot "x y": the joint, in the parent part's frame (the root's: the object's, in metres,
// facing right). offset "x y": the shape's centre from its own joint. angle: rest turn in
// degrees, counter-clockwise. color "#rrggbb[aa]". order: higher is drawn later (in front).
// A pose key moves a part from its rest: x, y are added to the pivot, angle to the rest
// angle, scaleX, scaleY multiply the part's shape, color tints it (multiplies; white leaves
// it as it is), visible shows or hides the part alone. The figure is written facing right and
// mirrored with the object's facing; a limb written hanging down swings forward with a positive
// angle.
// A second palette, worn by the opponent's copy in a mirror match, swaps colours of the parts:
//     <swap from="#c0392b" to="#2a5db0"/>   every part of colour from is drawn in to
// from must be a colour some part has.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/engine.h"

namespace sl {

enum class PartShape { Box, Ellipse, Capsule, Polygon };

struct FigurePart {
  std::string name;
  int parent = -1;  // index of the parent part, -1 for the root
  PartShape shape = PartShape::Box;
  Vec2 size;                 // box, ellipse, capsule
  std::vector<Vec2> points;  // polygon, around the joint
  Vec2 pivot, offset;
  float angle = 0;
  Color color;
  int order = 0;
  int line = 0;  // where the part came from, 0 when built in code
};

struct Figure {
  std::vector<FigurePart> parts;                       // parents before their children
  std::vector<std::pair<Color, Color>> secondPalette;  // colour swaps, from and to

  // Index of the part so named, or -1.
  int Find(const std::string& name) const;
};

// The same figure in its second palette (itself when it has none).
Figure InSecondPalette(const Figure& figure);

// Parses the <part> and <swap> children of node (other children are left to the loader). On a fault
// returns false with "line N: what" in error.
bool ParseFigure(const pugi::xml_node& node, Figure& out, std::string& error);

// One part placed in the object's frame (facing right), after a pose.
struct PlacedPart {
  const FigurePart* part = nullptr;
  Vec2 joint;       // where the part turns
  Vec2 centre;      // of its shape (for a polygon: the joint)
  float angle = 0;  // total turn in degrees
  Vec2 scale{1, 1};
  Color color;
  bool visible = true;
};

// Every part placed by the pose (parts it does not key stand at rest), in draw order (order,
// then data order). A part's scale and colour are its own; its turn and place carry its children.
std::vector<PlacedPart> PlaceFigure(const Figure& figure, const Pose& pose);
// The same into out (emptied first), for a caller that keeps its buffer between frames.
void PlaceFigure(const Figure& figure, const Pose& pose, std::vector<PlacedPart>& out);
// The box around the placed shapes, in the object's frame: min x, min y, max x, max y.
struct FigureBounds {
  Vec2 min, max;
};
FigureBounds BoundsOf(const std::vector<PlacedPart>& placed);

// One line per part a clip poses that the figure lacks ("clip \"Idle\" at 0.5: ...").
std::vector<std::string> CheckPosedParts(const AnimatorController& controller,
                                         const Figure& figure);

class FighterFigure : public Component {
  SL_COMPONENT(FighterFigure, Component)
 public:
  void SetFigure(std::shared_ptr<const Figure> figure);
  // Shared by every copy of the template; null until data or code gives one.
  const std::shared_ptr<const Figure>& figure() const { return figure_; }
  // What is drawn: the figure, or its second palette while that is worn.
  const std::shared_ptr<const Figure>& drawn() const {
    return secondPalette && second_ ? second_ : figure_;
  }
  bool secondPalette = false;

 private:
  std::shared_ptr<const Figure> figure_, second_;
};

}  // namespace sl
