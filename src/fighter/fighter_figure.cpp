/*
 * Reads a figure from <part> and <swap> elements, places its parts as a tree of joints for a given
 * pose, and measures the result. Parsing accepts a part's parent only if it was read earlier, and
 * PlaceFigure relies on that order to place the whole tree in one pass. CheckPosedParts ties the
 * figure to the animation clips by part name. FighterFigure holds the parsed figure and, if it has
 * swaps, a recoloured copy made whenever a figure is set.
 */
#include "fighter/fighter_figure.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <sstream>

#include "platform/data/numbers.h"
#include "platform/xml_source.h"

namespace sl {

namespace {

// The match is exact, case included; out is left alone when nothing matches.
bool ParseShape(const std::string& s, PartShape& out) {
  static const std::pair<const char*, PartShape> kShapes[] = {{"box", PartShape::Box},
                                                              {"ellipse", PartShape::Ellipse},
                                                              {"capsule", PartShape::Capsule},
                                                              {"polygon", PartShape::Polygon}};
  for (auto& [name, shape] : kShapes)
    if (s == name) {
      out = shape;
      return true;
    }
  return false;
}

// Reads one <part> and lives as long as that takes: it holds references to the node and to the
// caller's error text.
class PartReader {
 public:
  PartReader(const pugi::xml_node& n, std::string& error) : n_(n), error_(error) {}

  // Returns false in every case, so that a caller can report and give up in one "return
  // Fail(...)".
  bool Fail(const std::string& what) {
    std::string name = n_.attribute("name").value();
    error_ = LinePrefix(n_) + (name.empty() ? "" : "part \"" + name + "\": ") + what;
    return false;
  }

  // A missing attribute counts as success and leaves out at its default; callers that need the
  // attribute test for it first. "1 2" is read, "1" and "1 2 3" are refused.
  bool Pair(const char* attr, Vec2& out) {
    pugi::xml_attribute a = n_.attribute(attr);
    if (!a) return true;
    std::optional<std::vector<float>> v = ParseFloats(a.value());
    if (!v || v->size() != 2)
      return Fail(std::string(attr) + "=\"" + a.value() + "\" is not two numbers \"x y\"");
    out = {(*v)[0], (*v)[1]};
    return true;
  }

  // figure holds the parts read so far. That is what makes the duplicate and parent checks work,
  // and it rules out cycles, since a part can name neither itself nor a later one as parent.
  bool Read(const Figure& figure, FigurePart& p) {
    for (pugi::xml_attribute a : n_.attributes()) {
      static const char* kKnown[] = {"name",  "parent", "shape", "size",  "points",
                                     "pivot", "offset", "angle", "color", "order"};
      // Without this a misspelt optional attribute, such as "ofset", would leave the default in
      // place with no message.
      if (std::none_of(std::begin(kKnown), std::end(kKnown),
                       [&](const char* k) { return std::strcmp(k, a.name()) == 0; }))
        return Fail("unknown attribute \"" + std::string(a.name()) + "\" on <part>");
    }
    p.name = n_.attribute("name").value();
    if (p.name.empty()) return Fail("<part> needs attribute \"name\"");
    // Poses and parents refer to parts by name and Find returns the first match, so a second part
    // of the same name could not be reached as a parent.
    if (figure.Find(p.name) >= 0) return Fail("defined twice");
    // Leaves exactly one root: the first part fails if it names a parent, as none is defined yet,
    // and every later part fails if it names none.
    if (pugi::xml_attribute a = n_.attribute("parent")) {
      p.parent = figure.Find(a.value());
      if (p.parent < 0)
        return Fail("parent \"" + std::string(a.value()) + "\" is not a part defined before it");
    } else if (!figure.parts.empty()) {
      return Fail("needs a parent (only the first part is the root)");
    }
    std::string shape = n_.attribute("shape").as_string("box");
    if (!ParseShape(shape, p.shape))
      return Fail("shape \"" + shape + "\" is not box, ellipse, capsule or polygon");
    if (!ReadOutline(p)) return false;
    if (!Pair("pivot", p.pivot) || !Pair("offset", p.offset)) return false;
    if (pugi::xml_attribute a = n_.attribute("angle"); a && !ParseNumber(a.value(), p.angle))
      return Fail("angle=\"" + std::string(a.value()) + "\" is not a number");
    pugi::xml_attribute color = n_.attribute("color");
    if (!color) return Fail("<part> needs attribute \"color\"");
    if (!ParseHexColor(color.value(), p.color))
      return Fail("color=\"" + std::string(color.value()) + "\" is not #rrggbb or #rrggbbaa");
    if (pugi::xml_attribute a = n_.attribute("order")) {
      if (!ParseNumber(a.value(), p.order))
        return Fail("order=\"" + std::string(a.value()) + "\" is not an integer");
    }
    p.line = LineOfNode(n_);
    return true;
  }

 private:
  // The size of a plain shape, or the points of a polygon.
  bool ReadOutline(FigurePart& p) {
    // A polygon is given by points and the other shapes by size; the attribute of the other kind
    // is refused rather than ignored.
    bool polygon = p.shape == PartShape::Polygon;
    if (polygon) {
      if (n_.attribute("size")) return Fail("a polygon takes \"points\", not \"size\"");
      pugi::xml_attribute a = n_.attribute("points");
      std::optional<std::vector<float>> v;
      if (a) v = ParseFloats(a.value());
      // Counts numbers, not points: "0 0 1 0 0 1" is six numbers and makes three points. An odd
      // count would leave an x without its y.
      if (!v || v->size() < 6 || v->size() % 2 != 0)
        return Fail("a polygon needs points=\"x y x y x y ...\" (three points or more)");
      for (std::size_t i = 0; i < v->size(); i += 2) p.points.push_back({(*v)[i], (*v)[i + 1]});
      return true;
    }
    if (n_.attribute("points")) return Fail("only a polygon takes \"points\"");
    if (!n_.attribute("size")) return Fail("<part> needs attribute \"size\"");
    if (!Pair("size", p.size)) return false;
    // The negated form refuses NaN along with zero and negative sizes.
    if (!(p.size.x > 0 && p.size.y > 0)) return Fail("size must be above 0 both ways");
    return true;
  }

  const pugi::xml_node& n_;
  std::string& error_;
};

// Turns from the x axis towards the y axis for positive degrees: (1, 0) by 90 becomes (0, 1),
// apart from rounding.
Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * 3.14159265358979f / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Scaled(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }

std::string Num(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

}  // namespace

// Returns the first match or -1. While a figure is being parsed it sees just the parts added so
// far.
int Figure::Find(const std::string& name) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == name) return static_cast<int>(i);
  return -1;
}

// Allows half a step of an 8-bit channel, about 0.002. Equal bytes match in spite of rounding,
// while neighbouring bytes, about 0.004 apart, do not.
bool SameColour(Color a, Color b) {
  auto near = [](float x, float y) { return std::abs(x - y) < 0.5f / 255; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

Figure InSecondPalette(const Figure& figure) {
  Figure out = figure;
  for (FigurePart& part : out.parts)
    for (const auto& [from, to] : figure.secondPalette)
      if (SameColour(part.color, from)) {
        // Leaving the loop here gives each part one swap at most. With swaps red to blue and blue
        // to red, going on would turn a red part blue and then red again.
        part.color = to;
        break;
      }
  return out;
}

namespace {
// Must come after the parts it recolours: its from colour is looked up among the parts read so
// far, and a swap that matches none is refused.
bool ReadSwap(const pugi::xml_node& c, Figure& figure, std::string& error) {
  for (pugi::xml_attribute a : c.attributes())
    if (std::strcmp(a.name(), "from") != 0 && std::strcmp(a.name(), "to") != 0) {
      error = LinePrefix(c) + "unknown attribute \"" + a.name() + "\" on <swap>";
      return false;
    }
  Color from, to;
  for (auto [name, colour] : {std::pair{"from", &from}, std::pair{"to", &to}}) {
    const char* v = c.attribute(name).value();
    if (!ParseHexColor(v, *colour)) {
      error = LinePrefix(c) + "<swap> " + name + "=\"" + v + "\" is not #rrggbb or #rrggbbaa";
      return false;
    }
  }
  if (std::none_of(figure.parts.begin(), figure.parts.end(),
                   [&](const FigurePart& p) { return SameColour(p.color, from); })) {
    error = LinePrefix(c) + "<swap> from=\"" + c.attribute("from").value() +
            "\" is the colour of no part (swaps follow the parts)";
    return false;
  }
  figure.secondPalette.push_back({from, to});
  return true;
}
}  // namespace

bool ParseFigure(const pugi::xml_node& node, Figure& out, std::string& error) {
  // Filled on the side and moved to out at the end, so a failed parse leaves the caller's figure
  // as it was.
  Figure figure;
  for (pugi::xml_node c : node.children()) {
    // Text, comments and <field> elements share the node with the parts and are passed over; other
    // unknown elements are errors.
    if (c.type() != pugi::node_element || std::strcmp(c.name(), "field") == 0) continue;
    if (std::strcmp(c.name(), "swap") == 0) {
      if (!ReadSwap(c, figure, error)) return false;
      continue;
    }
    if (std::strcmp(c.name(), "part") != 0) {
      error = LinePrefix(c) + "unknown element <" + c.name() + "> in a figure";
      return false;
    }
    FigurePart part;
    if (!PartReader(c, error).Read(figure, part)) return false;
    figure.parts.push_back(std::move(part));
  }
  if (figure.parts.empty()) {
    error = LinePrefix(node) + "a figure needs at least one <part>";
    return false;
  }
  out = std::move(figure);
  return true;
}

std::vector<PlacedPart> PlaceFigure(const Figure& figure, const Pose& pose) {
  std::vector<PlacedPart> out;
  PlaceFigure(figure, pose, out);
  return out;
}

// Goes through the parts twice: first in data order to work out the joints, then in drawing order
// to fill out. The results point into figure, so it must outlive them.
void PlaceFigure(const Figure& figure, const Pose& pose, std::vector<PlacedPart>& out) {
  // In data order first (a parent comes before its children), kept between calls.
  thread_local std::vector<PlacedPart> placed;
  thread_local std::vector<std::size_t> order;
  // Resets every entry, so nothing of the previous figure or pose remains in the kept storage.
  placed.assign(figure.parts.size(), PlacedPart{});
  for (std::size_t i = 0; i < figure.parts.size(); ++i) {
    const FigurePart& part = figure.parts[i];
    PartPose key;
    // A part the pose does not name is placed with a default PartPose.
    if (auto it = pose.find(part.name); it != pose.end()) key = it->second;
    PlacedPart& p = placed[i];
    p.part = &part;
    // The key's shift is added before the parent's turn, so it moves the part along the parent's
    // axes.
    Vec2 pivot = part.pivot + Vec2{key.x, key.y};
    if (part.parent >= 0) {
      const PlacedPart& parent = placed[part.parent];
      // With the parent's joint at (1, 2) and its angle 90, a pivot of (1, 0) puts this joint at
      // (1, 3). The angles add up down the tree, but the parent's scale is not applied, so a
      // stretched parent does not move its children's joints.
      p.joint = parent.joint + Rotate(pivot, parent.angle);
      p.angle = parent.angle + part.angle + key.angle;
    } else {
      p.joint = pivot;
      p.angle = part.angle + key.angle;
    }
    p.scale = {key.scaleX, key.scaleY};
    // The offset is scaled first and then turned by the part's full angle, so the shape swings and
    // stretches about its joint while the joint stays put.
    p.centre = p.joint + Rotate(Scaled(part.offset, p.scale), p.angle);
    p.color = {part.color.r * key.color.r, part.color.g * key.color.g, part.color.b * key.color.b,
               part.color.a * key.color.a};
    // Not handed down: the children of a hidden part are still placed and can be visible.
    p.visible = key.visible;
  }
  order.resize(placed.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices and not the parts, because parent numbers refer to data order. Being stable, it
  // keeps data order among equals: orders 1, 0, 1 give the indices 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return figure.parts[a].order < figure.parts[b].order;
  });
  out.clear();
  for (std::size_t i : order) out.push_back(placed[i]);
}

FigureBounds BoundsOf(const std::vector<PlacedPart>& placed) {
  // Starts inside out, so the first point grown sets both corners.
  FigureBounds b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  auto grow = [&](Vec2 p) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  };
  for (const PlacedPart& p : placed) {
    if (!p.visible) continue;
    if (p.part->shape == PartShape::Polygon) {
      // A polygon's points are measured from the joint, not from the centre, so its offset has no
      // effect here.
      for (Vec2 q : p.part->points) grow(p.joint + Rotate(Scaled(q, p.scale), p.angle));
      continue;
    }
    // Ellipses and capsules are measured by the corners of their box, so the bounds can be
    // somewhat larger than the shape. A size of 2 by 1 at scale 1 reaches 1 and 0.5 from the
    // centre.
    Vec2 half = Scaled(p.part->size, p.scale) * 0.5f;
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                        Vec2{-half.x, half.y}})
      grow(p.centre + Rotate(corner, p.angle));
  }
  // Still inside out means that no visible part was found; default bounds are returned instead of
  // the start values.
  if (b.min.x > b.max.x) return {};
  return b;
}

std::vector<std::string> CheckPosedParts(const AnimatorController& controller,
                                         const Figure& figure) {
  std::vector<std::string> faults;
  for (const AnimationClip& clip : controller.clips) {
    std::vector<std::string> reported;  // once per clip and part
    for (const PoseFrame& frame : clip.frames)
      for (const auto& [name, key] : frame.parts) {
        if (figure.Find(name) >= 0) continue;
        if (std::find(reported.begin(), reported.end(), name) != reported.end()) continue;
        reported.push_back(name);
        // The prefix is left out when the clip has no known line; the fighter check then points at
        // the Animator component instead.
        std::string where = clip.line > 0 ? "line " + std::to_string(clip.line) + ": " : "";
        // The time shown is that of the first frame in which the clip poses the unknown part, as
        // later ones are skipped.
        faults.push_back(where + "clip \"" + clip.state + "\" at " + Num(frame.time) +
                         ": poses part \"" + name + "\", which the figure does not have");
      }
  }
  return faults;
}

// Rebuilds the recoloured copy with each new figure so that the two cannot drift apart. It is null
// when there is no figure or the figure has no swaps.
void FighterFigure::SetFigure(std::shared_ptr<const Figure> figure) {
  figure_ = std::move(figure);
  second_ = figure_ && !figure_->secondPalette.empty()
                ? std::make_shared<const Figure>(InSecondPalette(*figure_))
                : nullptr;
}

SL_DEFINE_COMPONENT(FighterFigure) {
  b.Field("secondPalette", &FighterFigure::secondPalette);
  b.LoadData([](FighterFigure& f, const pugi::xml_node& node, std::string& error) {
    auto figure = std::make_shared<Figure>();
    // On failure the component keeps the figure it had, since SetFigure runs after a complete
    // parse.
    if (!ParseFigure(node, *figure, error)) return false;
    f.SetFigure(std::move(figure));
    return true;
  });
}

}  // namespace sl
