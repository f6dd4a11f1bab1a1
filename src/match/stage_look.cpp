/*
 * Parses a stage element by walking its children once and handing each sky or layer to a Reader,
 * which checks attributes and values as it goes. The Reader's methods return false on a fault, so
 * calls chain with || and stop at the first one. The message stays in the Reader until
 * ParseStageLook copies it out at the end, where an empty message means success.
 */
#include "match/stage_look.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/data/numbers.h"
#include "platform/xml_source.h"

namespace sl {

namespace {

class Reader {
 public:
  std::string error;

  // Keeps the first message and ignores later ones; returning false lets a caller report and fail
  // in one statement.
  bool Fail(const pugi::xml_node& at, const std::string& what) {
    if (error.empty()) error = LinePrefix(at) + what;
    return false;
  }
  // An attribute outside the list is a fault, so a misspelt optional one, such as a layer's name,
  // is reported rather than ignored.
  bool Only(const pugi::xml_node& n, std::initializer_list<const char*> allowed) {
    for (pugi::xml_attribute a : n.attributes()) {
      bool known = false;
      for (const char* k : allowed) known = known || std::strcmp(a.name(), k) == 0;
      if (!known)
        return Fail(n, std::string("unknown attribute '") + a.name() + "' on <" + n.name() + ">");
    }
    return true;
  }
  bool Number(const pugi::xml_node& n, const char* name, float& out) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return Fail(n, std::string("<") + n.name() + "> needs " + name + "=\"...\"");
    if (!ParseNumber(a.value(), out))
      return Fail(n, std::string(name) + " '" + a.value() + "' is not a number");
    return true;
  }
  // out already holds the value when the range check fails, so callers must go by the result.
  bool Positive(const pugi::xml_node& n, const char* name, float& out) {
    if (!Number(n, name, out)) return false;
    return out > 0 || Fail(n, std::string(name) + " must be above 0");
  }
  bool Colour(const pugi::xml_node& n, const char* name, Color& out) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return Fail(n, std::string("<") + n.name() + "> needs " + name + "=\"#rrggbb\"");
    return ParseHexColor(a.value(), out) ||
           Fail(n, std::string(name) + " '" + a.value() + "' is not #rrggbb or #rrggbbaa");
  }

  // Expects a fresh StageShape, because polygon corners are appended to points.
  bool Shape(const pugi::xml_node& n, StageShape& s) {
    const std::string kind = n.name();
    if (kind == "rect") {
      float x, y, w, h;
      if (!Only(n, {"x", "y", "w", "h", "color"}) || !Number(n, "x", x) || !Number(n, "y", y) ||
          !Positive(n, "w", w) || !Positive(n, "h", h))
        return false;
      s.kind = StageShape::Kind::Rect;
      s.points = {{x, y}, {w, h}};
    } else if (kind == "circle") {
      float x, y, r;
      if (!Only(n, {"x", "y", "r", "color"}) || !Number(n, "x", x) || !Number(n, "y", y) ||
          !Positive(n, "r", r))
        return false;
      s.kind = StageShape::Kind::Circle;
      s.points = {{x, y}, {r, r}};
    } else if (kind == "polygon") {
      if (!Only(n, {"points", "color"})) return false;
      std::vector<float> v;
      // A missing points attribute reads as an empty string, gives no numbers and fails the count
      // below.
      for (std::string_view word : SplitWords(n.attribute("points").value())) {
        std::optional<float> f = ParseFloat(word);
        if (!f) return Fail(n, "points: '" + std::string(word) + "' is not a number");
        v.push_back(*f);
      }
      // Six numbers make three corners: "0 0 2 0 1 3" gives (0, 0), (2, 0) and (1, 3). Seven fail
      // as an odd count, four as too few.
      if (v.size() % 2 != 0 || v.size() < 6)
        return Fail(n, "points needs pairs of numbers for at least three corners");
      s.kind = StageShape::Kind::Polygon;
      for (std::size_t i = 0; i < v.size(); i += 2) s.points.push_back({v[i], v[i + 1]});
    } else {
      return Fail(n, "unexpected <" + kind + "> in <layer> (expected rect, circle or polygon)");
    }
    return Colour(n, "color", s.color);
  }

  bool Layer(const pugi::xml_node& n, StageLayer& layer) {
    if (!Only(n, {"name", "parallax"})) return false;
    // The name may be missing and is then empty, while parallax must be given despite the struct's
    // default.
    layer.name = n.attribute("name").value();
    if (!Number(n, "parallax", layer.parallax)) return false;
    if (layer.parallax < 0 || layer.parallax > 1)
      return Fail(n, "parallax must lie in 0..1 (0 stays with the camera, 1 with the world)");
    for (pugi::xml_node c : n.children()) {
      if (c.type() != pugi::node_element) continue;
      StageShape s;
      if (!Shape(c, s)) return false;
      layer.shapes.push_back(std::move(s));
    }
    if (layer.shapes.empty()) return Fail(n, "a layer needs at least one shape");
    return true;
  }
};

}  // namespace

bool ParseStageLook(const pugi::xml_node& node, StageLook& out, std::string& error) {
  Reader r;
  bool sky = false;
  // Clears what the caller passed in; after a fault out may hold the part read so far.
  out = {};
  for (pugi::xml_node c : node.children()) {
    if (c.type() == pugi::node_pcdata) {
      r.Fail(node, "unexpected text in the stage's look");
      break;
    }
    if (c.type() != pugi::node_element) continue;
    const std::string n = c.name();
    if (n == "field") continue;  // the component's own fields
    if (n == "sky") {
      if (sky) {
        r.Fail(c, "<sky> given twice");
        break;
      }
      sky = true;
      if (!r.Only(c, {"top", "bottom"}) || !r.Colour(c, "top", out.skyTop) ||
          !r.Colour(c, "bottom", out.skyBottom))
        break;
    } else if (n == "layer") {
      StageLayer layer;
      if (!r.Layer(c, layer)) break;
      out.layers.push_back(std::move(layer));
    } else {
      r.Fail(c, "unexpected <" + n + "> in a stage (expected <sky> or <layer>)");
      break;
    }
  }
  // Missing parts are reported only if the walk found no fault, since a walk cut short may not
  // have reached them.
  if (r.error.empty() && !sky) r.Fail(node, "a stage needs a <sky top=\"..\" bottom=\"..\"/>");
  if (r.error.empty() && out.layers.empty()) r.Fail(node, "a stage needs at least one <layer>");
  error = r.error;
  return error.empty();
}

}  // namespace sl
