/*
 * Turns an animator element into an AnimatorController, stopping at the first fault.
 * ParseAnimatorController gives each clip element to ReadClip, which reads the clip's attributes
 * and passes its children to ReadEvent, ReadFlag or ReadPose, each appending to that clip. The
 * duration must be read before the children, since their times are checked against it. One Reader
 * is shared by all of them and carries the fault text, while a false return travels up to the top,
 * where the text is copied out.
 */
#include "platform/animation_xml.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/data/numbers.h"
#include "platform/xml_source.h"

namespace sl {

namespace {

class Reader : public XmlFaults {
 public:
  bool Required(const pugi::xml_node& n, const char* attr, std::string& out) {
    pugi::xml_attribute a = n.attribute(attr);
    // An attribute that is present but empty counts as missing.
    if (!a || !*a.value())
      return Fail(n, "<" + std::string(n.name()) + "> needs attribute \"" + attr + "\"");
    out = a.value();
    return true;
  }

  bool OptionalNumber(const pugi::xml_node& n, const char* attr, std::optional<float>& out) {
    if (!n.attribute(attr)) return true;
    float v = 0;
    if (!Number(n, attr, v, true)) return false;
    out = v;
    return true;
  }

  bool Time(const pugi::xml_node& n, float duration, float& t) {
    if (!Number(n, "t", t, true)) return false;
    // Both ends are allowed, so an event may sit exactly at the clip's end. The message quotes the
    // attribute as written, not the parsed float.
    if (t < 0 || t > duration)
      return Fail(n, "<" + std::string(n.name()) + "> time " + n.attribute("t").value() +
                         " lies outside the clip (0.." + FormatFloat(duration) + ")");
    return true;
  }
};

bool ReadEnd(Reader& r, const pugi::xml_node& n, AnimationClip& clip) {
  pugi::xml_attribute a = n.attribute("end");
  // A missing end means hold, but an empty one falls through to the fault below.
  std::string end = a ? a.value() : "hold";
  if (end == "hold") {
    clip.end = ClipEnd::Hold;
  } else if (end == "loop") {
    // Looping needs a duration above 0, which ReadClip checks once this returns.
    clip.end = ClipEnd::Loop;
  } else if (end.rfind("next:", 0) == 0 && end.size() > 5) {
    // The size test refuses a bare "next:"; "next:Idle" gives Idle. Whether that state exists
    // can't be judged yet, as its clip may come later in the document.
    clip.end = ClipEnd::Next;
    clip.nextState = end.substr(5);
  } else {
    return r.Fail(n, "end=\"" + end + "\" is not hold, loop or next:<state>");
  }
  return true;
}

bool ReadEvent(Reader& r, const pugi::xml_node& n, AnimationClip& clip) {
  if (!r.OnlyAttributes(n, {"t", "op", "routine", "int", "float", "string"})) return false;
  AnimEvent e;
  if (!r.Time(n, clip.duration, e.time)) return false;
  e.op = n.attribute("op").value();
  e.routine = n.attribute("routine").value();
  // pugixml gives an empty string for an absent attribute, so op="" is the same as no op. Equal
  // emptiness then means both or neither were named.
  if (e.op.empty() == e.routine.empty())
    return r.Fail(n, "<event> needs exactly one of \"op\" or \"routine\"");
  // Counts the argument attributes, because each one overwrites e.arg and a second would otherwise
  // silently win. The attribute's name fixes the type, by which Animator::Dispatch looks up a
  // routine.
  int args = 0;
  if (pugi::xml_attribute a = n.attribute("int")) {
    ++args;
    int v = 0;
    if (!ParseNumber(a.value(), v))
      return r.Fail(n, "int=\"" + std::string(a.value()) + "\" is not an integer");
    e.arg = v;
  }
  if (n.attribute("float")) {
    ++args;
    float v = 0;
    if (!r.Number(n, "float", v, true)) return false;
    e.arg = v;
  }
  if (pugi::xml_attribute a = n.attribute("string")) {
    ++args;
    e.arg = std::string(a.value());
  }
  if (args > 1) return r.Fail(n, "<event> takes at most one of int, float or string");
  clip.events.push_back(std::move(e));
  return true;
}

bool ReadFlag(Reader& r, const pugi::xml_node& n, AnimationClip& clip) {
  if (!r.OnlyAttributes(n, {"t", "field", "value"})) return false;
  FlagKey k;
  std::string value;
  if (!r.Time(n, clip.duration, k.time) || !r.Required(n, "field", k.field) ||
      !r.Required(n, "value", value))
    return false;
  int i = 0;
  float f = 0;
  if (value == "true" || value == "false") {
    // Integers are tried before floats because FlagToField lets an integer set a bool, int or
    // float field, but a float only a float field. So "1" must become the integer 1, or it could
    // no longer switch a bool.
    k.value = value == "true";
  } else if (ParseNumber(value, i)) {
    k.value = i;
  } else if (ParseNumber(value, f)) {
    k.value = f;
  } else {
    return r.Fail(n, "value=\"" + value + "\" is not true, false or a number");
  }
  clip.flags.push_back(std::move(k));
  return true;
}

bool ReadPose(Reader& r, const pugi::xml_node& n, AnimationClip& clip) {
  if (!r.OnlyAttributes(n, {"t"})) return false;
  PoseFrame frame;
  if (!r.Time(n, clip.duration, frame.time)) return false;
  // Counts comments and text nodes as well, so this is an upper bound, enough for the frame's keys
  // to be stored without growing.
  std::size_t parts = 0;
  for (pugi::xml_node p = n.first_child(); p; p = p.next_sibling()) ++parts;
  frame.parts.reserve(parts);
  for (pugi::xml_node p : n.children()) {
    if (p.type() != pugi::node_element) continue;
    if (std::strcmp(p.name(), "part") != 0)
      return r.Fail(p, "<pose> holds only <part>, not <" + std::string(p.name()) + ">");
    // One walk over the attributes (a fighter has thousands of parts): the first unknown one
    // fails as OnlyAttributes does, and the first of a repeated name counts, as attribute().
    enum { kName, kX, kY, kAngle, kScaleX, kScaleY, kColor, kVisible, kCount };
    // Must follow the order of the enum. The names from kX to kScaleY must also stay together and
    // match the numbers array below, which is indexed by i - kX.
    static const char* const kNames[kCount] = {"name",   "x",      "y",     "angle",
                                               "scaleX", "scaleY", "color", "visible"};
    // Default-made attributes are null and test false, which marks those not given.
    pugi::xml_attribute at[kCount];
    for (pugi::xml_attribute a : p.attributes()) {
      // By the first letter, then the one name it can be.
      const char* n = a.name();
      int i = n[0] == 'n'   ? kName
              : n[0] == 'x' ? kX
              : n[0] == 'y' ? kY
              : n[0] == 'a' ? kAngle
              : n[0] == 'c' ? kColor
              : n[0] == 'v' ? kVisible
              : n[0] == 's' ? (std::strcmp(n, "scaleY") == 0 ? kScaleY : kScaleX)
                            : kCount;
      // The letter only picks a candidate; the full comparison rejects "xy", or "scale", which was
      // taken for scaleX. The range test comes first because kNames has no entry at kCount.
      if (i < kCount && std::strcmp(n, kNames[i]) != 0) i = kCount;
      if (i == kCount)
        return r.Fail(p,
                      "unknown attribute \"" + std::string(a.name()) + "\" on <" + p.name() + ">");
      if (!at[i]) at[i] = a;
    }
    if (!at[kName] || !*at[kName].value())
      return r.Fail(p, "<" + std::string(p.name()) + "> needs attribute \"name\"");
    auto [slot, fresh] = frame.parts.try_emplace(at[kName].value());
    if (!fresh) return r.Fail(p, "part \"" + slot->first + "\" is keyed twice here");
    // The reference points into the frame's storage and is used only until the next part is added.
    PartKey& key = slot->second;
    std::optional<float>* numbers[] = {&key.x, &key.y, &key.angle, &key.scaleX, &key.scaleY};
    for (int i = kX; i <= kScaleY; ++i) {
      // An absent attribute leaves its channel empty, so SamplePose fills it from neighbouring
      // frames. Storing 0 here would key the channel instead.
      if (!at[i]) continue;
      float v = 0;
      if (!ParseNumber(at[i].value(), v))
        return r.Fail(p, std::string(kNames[i]) + "=\"" + at[i].value() + "\" is not a number");
      *numbers[i - kX] = v;
    }
    if (pugi::xml_attribute a = at[kColor]) {
      Color c;
      if (!ParseHexColor(a.value(), c))
        return r.Fail(p, "color=\"" + std::string(a.value()) + "\" is not #rrggbb or #rrggbbaa");
      key.color = c;
    }
    if (pugi::xml_attribute a = at[kVisible]) {
      std::string v = a.value();
      if (v != "true" && v != "false")
        return r.Fail(p, "visible=\"" + v + "\" is not true or false");
      key.visible = v == "true";
    }
  }
  // Two poses at the same time stay separate frames, unlike in ClipBuilder::Key, so the same part
  // may be keyed in both.
  clip.frames.push_back(std::move(frame));
  return true;
}

bool ReadClip(Reader& r, const pugi::xml_node& n, AnimatorController& out) {
  AnimationClip clip;
  clip.line = LineOfNode(n);
  if (!r.OnlyAttributes(n, {"state", "duration", "end", "default"}) ||
      !r.Required(n, "state", clip.state))
    return false;
  // Refusing repeats here keeps state names unique, which the search for a clip's element at the
  // end of the parse depends on.
  if (out.Find(clip.state)) return r.Fail(n, "state \"" + clip.state + "\" is defined twice");
  r.SetContext("clip \"" + clip.state + "\": ");
  if (pugi::xml_attribute d = n.attribute("default")) {
    std::string v = d.value();
    if (v != "true" && v != "false") return r.Fail(n, "default=\"" + v + "\" is not true or false");
    if (v == "true") {
      // Required has refused empty state names, so a non-empty default means an earlier clip has
      // claimed it.
      if (!out.defaultState.empty())
        return r.Fail(n, "\"" + out.defaultState + "\" is already the default state");
      out.defaultState = clip.state;
    }
  }
  if (!r.Number(n, "duration", clip.duration, true)) return false;
  if (clip.duration < 0) return r.Fail(n, "duration must be 0 or more");
  if (!ReadEnd(r, n, clip)) return false;
  if (clip.end == ClipEnd::Loop && clip.duration <= 0)
    return r.Fail(n, "a looping clip needs a duration above 0");
  for (pugi::xml_node c : n.children()) {
    if (c.type() != pugi::node_element) continue;
    std::string tag = c.name();
    bool ok = tag == "event"  ? ReadEvent(r, c, clip)
              : tag == "flag" ? ReadFlag(r, c, clip)
              : tag == "pose" ? ReadPose(r, c, clip)
                              : r.Fail(c, "unknown element <" + tag + "> in a clip");
    if (!ok) return false;
  }
  r.SetContext("");
  // Sorting after the last child lets events, flags and poses stand in any order in the document.
  SortClip(clip);
  out.clips.push_back(std::move(clip));
  return true;
}

}  // namespace

bool ParseAnimatorController(const pugi::xml_node& node, AnimatorController& out,
                             std::string& error) {
  Reader r;
  // Built aside, so a fault halfway leaves the caller's controller untouched.
  AnimatorController result;
  for (pugi::xml_node c : node.children()) {
    if (c.type() != pugi::node_element) continue;
    std::string tag = c.name();
    if (tag == "field") continue;  // the template loader's
    bool ok = tag == "clip" ? ReadClip(r, c, result)
                            : r.Fail(c, "unknown element <" + tag + "> in an animator");
    if (!ok) {
      error = r.error;
      return false;
    }
  }
  // Next states are checked only when all clips are in, since a clip may lead to one further down
  // or to itself.
  for (const AnimationClip& c : result.clips)
    if (c.end == ClipEnd::Next && !result.Find(c.nextState)) {
      // A clip keeps no link to its element, so the element is looked up again by state to give
      // the fault its place.
      pugi::xml_node at = node.find_child_by_attribute("clip", "state", c.state.c_str());
      r.Fail(at, "clip \"" + c.state + "\": next state \"" + c.nextState +
                     "\" is not one of the clips");
      error = r.error;
      return false;
    }
  // No clip has to be the default; defaultState then stays empty and nothing plays until asked.
  out = std::move(result);
  return true;
}

}  // namespace sl
