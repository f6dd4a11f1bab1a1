/*
 * Turns XML elements into ObjectSpec trees and builds no game objects. ParseObject starts a
 * recursion in which each object hands its attributes to ParseObjectAttr and its children to
 * ParseComponent, ParseInstance or the recursion itself; components pass their fields on to
 * ParseFieldAttr or ParseFieldElement. Faults go through Error into errors_ with their place in
 * src_, while a false result travels up separately. Most loops carry on after a fault, so that one
 * run can report several.
 */
#include "platform/data/object_spec_parser.h"

#include <algorithm>
#include <set>

#include "platform/data/layers.h"
#include "platform/data/value_parse.h"

namespace sl {

// Gives 0 when the place is unknown: for a null node, or one for which pugixml has no source
// offset (it returns a negative one).
int SourceText::LineOf(const pugi::xml_node& node) const {
  if (!node) return 0;
  std::ptrdiff_t offset = node.offset_debug();
  if (offset < 0) return 0;
  return Lines().LineOf(offset);
}
const LineIndex& SourceText::Lines() const {
  // The index is built from text once and then kept, so text must not change after the first
  // lookup.
  if (!lines) lines.emplace(text);
  return *lines;
}
std::string SourceText::At(const pugi::xml_node& node) const { return At(LineOf(node)); }
std::string SourceText::At(int line) const {
  // An unknown line (0) leaves just the path, without a ":0" that would point nowhere.
  return line > 0 ? path + ":" + std::to_string(line) : path;
}

namespace {

bool Is(const pugi::xml_node& n, const char* name) { return std::string_view(n.name()) == name; }

std::string ElementName(const pugi::xml_node& n) { return std::string("<") + n.name() + ">"; }

bool HasText(const pugi::xml_node& n) {
  // Indentation between elements does not count as text, and comments are neither node type, so
  // both may stand anywhere.
  return (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) &&
         std::string_view(n.value()).find_first_not_of(" \t\r\n") != std::string_view::npos;
}

}  // namespace

// Only records the fault. The caller must also return false or clear its ok, or the faulty spec
// would be passed on as a good one.
void SpecParser::Error(const pugi::xml_node& at, const std::string& what) {
  errors_.push_back(src_.At(at) + ": " + what);
}

bool SpecParser::ParseObject(const pugi::xml_node& el, ObjectSpec& out) {
  return ParseObjectAt(el, out, 0);
}

// The caller must have matched the name already: anything but "position" and "rotation" is stored
// as the scale.
bool SpecParser::ParseTransformAttr(const pugi::xml_attribute& a, ObjectSpec& out,
                                    const pugi::xml_node& el) {
  std::string_view n = a.name();
  auto v = ParseVec3(a.value());
  if (!v) {
    Error(el, std::string(n) + " '" + a.value() + "' is not a vector \"x y\" or \"x y z\"");
    return false;
  }
  (n == "position" ? out.position : n == "rotation" ? out.rotation : out.scale) = *v;
  return true;
}

// Two results: the return value tells whether the name is a known attribute, so that the caller
// can word the message for an unknown one; ok is cleared when a known attribute has a bad value.
// It is never set back to true, so one ok can gather the outcome of a whole element.
bool SpecParser::ParseObjectAttr(const pugi::xml_attribute& a, ObjectSpec& out,
                                 const pugi::xml_node& el, bool& ok) {
  std::string_view n = a.name();
  if (n == "name") {
    // nameGiven tells a written name from the default, even where both read "GameObject".
    out.name = a.value(), out.nameGiven = true;
  } else if (n == "tag") {
    out.tag = a.value();
  } else if (n == "layer") {
    out.layer = ResolveLayer(a.value());
    if (!out.layer) Error(el, std::string("unknown layer '") + a.value() + "'"), ok = false;
  } else if (n == "active") {
    out.active = ParseBool(a.value());
    if (!out.active)
      Error(el, std::string("active '") + a.value() + "' is not true or false"), ok = false;
  } else if (n == "position" || n == "rotation" || n == "scale") {
    // The parse stands before "&& ok" so that it runs even when ok is already false; the other way
    // round, a second bad attribute would go unreported.
    ok = ParseTransformAttr(a, out, el) && ok;
  } else {
    return false;
  }
  return true;
}

// Takes the same attributes as an object plus template=, which is picked out first because
// ParseObjectAttr would call it unknown.
bool SpecParser::ParseInstance(const pugi::xml_node& el, ObjectSpec& out) {
  bool ok = true;
  out.line = src_.LineOf(el);
  for (auto a : el.attributes()) {
    if (std::string_view(a.name()) == "template") {
      out.instanceOf = a.value();
    } else if (!ParseObjectAttr(a, out, el, ok)) {
      Error(el, "unknown attribute '" + std::string(a.name()) + "' on <instance>");
      ok = false;
    }
  }
  // A missing template= and an empty one end up the same here, as instanceOf starts empty.
  if (out.instanceOf.empty()) Error(el, "<instance> needs a template=\"Name\""), ok = false;
  for (auto c : el.children())
    if (c.type() == pugi::node_element || HasText(c)) {
      Error(c, "an <instance> holds nothing; set its values on the template");
      ok = false;
      // One message per instance is enough, however many children it has.
      break;
    }
  return ok;
}

bool SpecParser::ParseObjectAt(const pugi::xml_node& el, ObjectSpec& out, int depth) {
  // The root has depth 0, so with maxDepth 2 a root, its child and its grandchild pass and the
  // next level is refused. This also bounds the recursion.
  if (depth > rules_.maxDepth) {
    Error(el, "objects nested deeper than " + std::to_string(rules_.maxDepth) + " levels");
    return false;
  }
  bool ok = true;
  out.line = src_.LineOf(el);
  for (auto a : el.attributes()) {
    std::string_view n = a.name();
    if (!ParseObjectAttr(a, out, el, ok)) {
      Error(el, "unknown attribute '" + std::string(n) + "' on " + ElementName(el));
      ok = false;
    }
  }
  // A child that fails is left out of the tree and makes the whole object fail, but its siblings
  // are still read for their own faults.
  for (auto c : el.children()) {
    if (c.type() != pugi::node_element) {
      if (HasText(c)) Error(c, "unexpected text in " + ElementName(el)), ok = false;
      continue;
    }
    if (Is(c, "component")) {
      ComponentSpec comp;
      if (ParseComponent(c, comp))
        out.components.push_back(std::move(comp));
      else
        ok = false;
    } else if (Is(c, "object")) {
      ObjectSpec child;
      if (ParseObjectAt(c, child, depth + 1))
        out.children.push_back(std::move(child));
      else
        ok = false;
    } else if (Is(c, "instance") && rules_.allowInstances) {
      ObjectSpec child;
      if (ParseInstance(c, child))
        out.children.push_back(std::move(child));
      else
        ok = false;
    } else {
      // An <instance> lands here too when rules_.allowInstances is off.
      Error(c, "unexpected " + ElementName(c) + " in " + ElementName(el) +
                   " (expected <object> or <component>)");
      ok = false;
    }
  }
  return ok;
}

// Without a known class no field can be looked up, so those two faults end the parse at once;
// later ones are gathered in ok.
bool SpecParser::ParseComponent(const pugi::xml_node& el, ComponentSpec& out) {
  out.line = src_.LineOf(el);
  auto clsAttr = el.attribute("class");
  if (!clsAttr) {
    Error(el, "<component> needs a class=\"Name\"");
    return false;
  }
  out.cls = ClassRegistry::Get().Find(clsAttr.value());
  if (!out.cls) {
    Error(el, std::string("unknown class '") + clsAttr.value() + "'");
    return false;
  }
  bool ok = true;
  // Shared by both ways of writing a field: speed="1" on the component and a <field name="speed">
  // inside it clash. Attributes are read first, so theirs is the one kept.
  std::set<std::string> seen;
  auto addField = [&](FieldSpec&& f, const pugi::xml_node& at) {
    if (!seen.insert(f.field->name).second) {
      Error(at, "field '" + f.field->name + "' given twice");
      ok = false;
    } else {
      out.fields.push_back(std::move(f));
    }
  };
  for (auto a : el.attributes()) {
    std::string_view n = a.name();
    // "class" and "enabled" are taken before the field lookup, so as attributes they never reach a
    // class's fields.
    if (n == "class") continue;
    if (n == "enabled") {
      auto b = ParseBool(a.value());
      if (!b)
        Error(el, std::string("enabled '") + a.value() + "' is not true or false"), ok = false;
      else
        out.enabled = *b;
      continue;
    }
    FieldSpec f;
    if (ParseFieldAttr(*out.cls, a, el, f))
      addField(std::move(f), el);
    else
      ok = false;
  }
  bool payload = false;
  for (auto c : el.children()) {
    if (c.type() == pugi::node_element && Is(c, "field")) {
      FieldSpec f;
      if (ParseFieldElement(*out.cls, c, f))
        addField(std::move(f), c);
      else
        ok = false;
    } else if (c.type() == pugi::node_element || HasText(c)) {
      // Other content is accepted unread if the class has a loadData; its meaning is left to that
      // function.
      if (!out.cls->loadData) {
        Error(c, (c.type() == pugi::node_element ? "unexpected " + ElementName(c)
                                                 : "unexpected text") +
                     " in component " + out.cls->name + " (it takes only fields)");
        ok = false;
      }
      payload = true;
    }
  }
  // The payload is the whole component element, so loadData meets any <field> children in it as
  // well. The node is only a handle into the document, which must outlive the spec.
  if (payload && out.cls->loadData) out.payload = el;
  return ok;
}

bool SpecParser::ParseRef(const pugi::xml_node& at, const std::string& text, RefSpec::Kind kind,
                          RefSpec& out) {
  out.kind = kind;
  out.text = text;
  out.line = src_.LineOf(at);
  std::string target = text;
  // The last colon splits: "Arm/Hand:Grip" gives target "Arm/Hand" and class "Grip", while
  // "A:B:Grip" gives "A:B". A target with a colon of its own therefore needs a class after it.
  auto colon = text.rfind(':');
  if (colon != std::string::npos) {
    std::string clsName = text.substr(colon + 1);
    target = text.substr(0, colon);
    out.component = ClassRegistry::Get().Find(clsName);
    if (!out.component) {
      Error(at, "unknown class '" + clsName + "' in reference '" + text + "'");
      return false;
    }
  }
  // Reached by ref="" and by ":Grip" alike; an empty reference is a fault, not a way to write a
  // null one. Whether the target exists is not checked here.
  if (target.empty()) {
    Error(at, kind == RefSpec::Kind::Template ? "empty template name in '" + text + "'"
                                              : "empty object path in '" + text + "'");
    return false;
  }
  out.target = target;
  return true;
}

bool SpecParser::ParseFieldAttr(const ClassInfo& cls, const pugi::xml_attribute& a,
                                const pugi::xml_node& el, FieldSpec& out) {
  out.line = src_.LineOf(el);
  out.field = cls.FindField(a.name());
  if (!out.field) {
    Error(el, "unknown field '" + std::string(a.name()) + "' of class " + cls.name);
    return false;
  }
  // A plain attribute has no room to say whether its text is a path or a template name, hence the
  // element form.
  if (IsRefKind(out.field->kind)) {
    Error(el, "field '" + out.field->name + "' is a reference: write it as <field name=\"" +
                  out.field->name + "\" ref=\"path\"/>");
    return false;
  }
  std::string err;
  out.value = ParseFieldValue(out.field->kind, a.value(), err);
  if (!out.value) Error(el, "field '" + out.field->name + "': " + err);
  return out.value.has_value();
}

bool SpecParser::ParseFieldElement(const ClassInfo& cls, const pugi::xml_node& el, FieldSpec& out) {
  out.line = src_.LineOf(el);
  auto nameAttr = el.attribute("name");
  if (!nameAttr) {
    Error(el, "<field> needs a name=\"...\"");
    return false;
  }
  std::string name = nameAttr.value();
  out.field = cls.FindField(name);
  if (!out.field) {
    Error(el, "unknown field '" + name + "' of class " + cls.name);
    return false;
  }
  const FieldKind kind = out.field->kind;
  auto value = el.attribute("value"), ref = el.attribute("ref"), tmpl = el.attribute("template");
  bool hasItems = false;
  for (auto c : el.children()) {
    if (c.type() == pugi::node_element && Is(c, "item")) {
      hasItems = true;
    } else if (c.type() == pugi::node_element || HasText(c)) {
      Error(c, "unexpected " + (c.type() == pugi::node_element ? ElementName(c) : "text") +
                   " in field '" + name + "' (expected <item>)");
      return false;
    }
  }
  for (auto a : el.attributes()) {
    std::string_view n = a.name();
    if (n != "name" && n != "value" && n != "ref" && n != "template") {
      Error(el, "unknown attribute '" + std::string(n) + "' on <field>");
      return false;
    }
  }
  // Counts the forms present, not their content: value="" counts as one, value= together with
  // <item>s makes two and is refused, and so is a bare <field name="x"/> with none.
  int forms = (value ? 1 : 0) + (ref ? 1 : 0) + (tmpl ? 1 : 0) + (hasItems ? 1 : 0);
  if (forms != 1) {
    Error(el, "field '" + name + "' needs exactly one of value=, ref=, template= or <item>s");
    return false;
  }
  const std::string prefix = "field '" + name + "': ";

  if (!IsRefKind(kind)) {
    if (ref || tmpl) {
      Error(el,
            prefix + "a field of kind " + FieldKindName(kind) + " takes a value, not a reference");
      return false;
    }
    std::string err;
    if (value) {
      out.value = ParseFieldValue(kind, value.value(), err);
    } else {
      if (!IsListKind(kind)) {
        Error(el, prefix + "a field of kind " + FieldKindName(kind) + " takes value=, not <item>s");
        return false;
      }
      std::vector<std::string> items;
      for (auto c : el.children("item")) {
        auto iv = c.attribute("value");
        if (c.attribute("ref") || c.attribute("template")) {
          Error(c, prefix + "a field of kind " + FieldKindName(kind) +
                       " takes values, not references");
          return false;
        }
        // <item value="3"/> and <item>3</item> mean the same; value= wins if both are there.
        items.push_back(iv ? iv.value() : c.text().get());
        // Parsed alone just to find a bad item while its line is at hand; the result is dropped,
        // and the full list is parsed after the loop.
        if (!ParseFieldItems(kind, {items.back()}, err)) {
          Error(c, prefix + err);  // named at the item's own line
          return false;
        }
      }
      out.value = ParseFieldItems(kind, items, err);
    }
    if (!out.value) Error(el, prefix + err);
    return out.value.has_value();
  }

  // Reference kinds.
  if (value) {
    Error(el, prefix + "a reference field takes ref=\"path\" or template=\"Name\", not a value");
    return false;
  }
  auto one = [&](const pugi::xml_node& at, const pugi::xml_attribute& r,
                 const pugi::xml_attribute& t) {
    RefSpec spec;
    bool ok = r ? ParseRef(at, r.value(), RefSpec::Kind::Path, spec)
                : ParseRef(at, t.value(), RefSpec::Kind::Template, spec);
    if (ok) out.refs.push_back(std::move(spec));
    return ok;
  };
  // With one form present, and neither value= nor items, exactly one of ref and tmpl is set, as
  // the lambda needs. A RefList written this way gets a single entry.
  if (!hasItems) return one(el, ref, tmpl);
  if (kind != FieldKind::RefList) {
    Error(el, prefix + "a single reference takes ref= or template=, not <item>s");
    return false;
  }
  // Unlike the value items above, a bad reference does not end the loop, so each faulty item gets
  // its own message.
  bool ok = true;
  for (auto c : el.children("item")) {
    auto r = c.attribute("ref"), t = c.attribute("template");
    if ((r ? 1 : 0) + (t ? 1 : 0) != 1) {
      Error(c, prefix + "each <item> of a reference list needs ref= or template=");
      ok = false;
      continue;
    }
    ok = one(c, r, t) && ok;
  }
  return ok;
}

}  // namespace sl
