// Reads <object>, <component> and <field> elements into specs, checking classes, field names
// and value kinds as it goes. Every problem becomes one "file:line: what" message; parsing
// goes on after a problem so that a file's faults are all reported at once.
#pragma once
#include <string>
#include <vector>

#include "platform/data/object_spec.h"

namespace sl {

struct SpecRules {
  bool allowInstances = false;  // <instance template=".."> (scenes)
  int maxDepth = 64;            // deeper nesting is refused rather than recursed into
};

class SpecParser {
 public:
  SpecParser(const SourceText& src, std::vector<std::string>& errors, SpecRules rules = {})
      : src_(src), errors_(errors), rules_(rules) {}

  // An <object> element, or a <template> (which is its template's root object).
  bool ParseObject(const pugi::xml_node& el, ObjectSpec& out);
  // <instance template=".."> (a copy of a template, in scenes).
  bool ParseInstance(const pugi::xml_node& el, ObjectSpec& out);
  void Error(const pugi::xml_node& at, const std::string& what);
  std::size_t errorCount() const { return errors_.size(); }

 private:
  bool ParseObjectAt(const pugi::xml_node& el, ObjectSpec& out, int depth);
  // Attributes every object takes; false when a is none of them.
  bool ParseObjectAttr(const pugi::xml_attribute& a, ObjectSpec& out, const pugi::xml_node& el,
                       bool& ok);
  bool ParseTransformAttr(const pugi::xml_attribute& a, ObjectSpec& out, const pugi::xml_node& el);
  bool ParseComponent(const pugi::xml_node& el, ComponentSpec& out);
  bool ParseFieldElement(const ClassInfo& cls, const pugi::xml_node& el, FieldSpec& out);
  bool ParseFieldAttr(const ClassInfo& cls, const pugi::xml_attribute& a, const pugi::xml_node& el,
                      FieldSpec& out);
  bool ParseRef(const pugi::xml_node& at, const std::string& text, RefSpec::Kind kind,
                RefSpec& out);

  const SourceText& src_;
  std::vector<std::string>& errors_;
  SpecRules rules_;
};

}  // namespace sl
