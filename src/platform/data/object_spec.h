// The object trees read from template and scene files, before anything is built: plain data
// with the place (line) of every piece so that building can name it in its messages.
#pragma once
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/resources.h"
#include "platform/vec.h"

namespace sl {

// A file's text and parsed document, kept while specs point into it (lines, payloads).
struct SourceText {
  std::string path;
  std::string text;
  pugi::xml_document doc;
  int LineOf(const pugi::xml_node& node) const;
  const LineIndex& Lines() const;                    // lines, made now if not yet
  std::string At(const pugi::xml_node& node) const;  // "path:line"
  std::string At(int line) const;
  mutable std::optional<LineIndex> lines;  // made by the first LineOf
};

// A reference written in data: an object path inside the tree being built, or another
// template by name; either may name a component class after ':'.
struct RefSpec {
  enum class Kind { Path, Template, None };
  Kind kind = Kind::None;
  std::string target;
  const ClassInfo* component = nullptr;
  std::string text;  // as written, for messages
  int line = 0;
};

struct FieldSpec {
  const FieldInfo* field = nullptr;
  std::optional<FieldValue> value;  // scalar and list kinds
  std::vector<RefSpec> refs;        // reference kinds (a null Ref is one RefSpec of Kind::None)
  int line = 0;
};

struct ComponentSpec {
  const ClassInfo* cls = nullptr;
  bool enabled = true;
  std::vector<FieldSpec> fields;
  pugi::xml_node payload;  // the component element, handed to the class's loadData
  int line = 0;
};

struct ObjectSpec {
  std::string name = "GameObject";
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vec3> position, rotation, scale;
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
  std::string instanceOf;  // a copy of this template, placed in a scene
  bool nameGiven = false;
  int line = 0;
};

}  // namespace sl
