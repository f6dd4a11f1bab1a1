// Lines of XML nodes for error messages. A payload parser given only a node (a component's
// LoadData hook) cannot see the text it came from; whoever parsed the document opens a scope
// that lends the text, and the parser asks for the line of any node of that document.
#pragma once
#include <initializer_list>
#include <pugixml.hpp>
#include <string>

namespace sl {

class LineIndex;

class XmlSourceScope {
 public:
  // text must outlive the scope; scopes nest (the innermost document of a node wins). lines,
  // when given, is text's index, held by the caller (and outliving the scope too), so that it
  // is not made again for each scope over the same text.
  XmlSourceScope(const pugi::xml_document& doc, const std::string& text,
                 const LineIndex* lines = nullptr);
  ~XmlSourceScope();
  XmlSourceScope(const XmlSourceScope&) = delete;
  XmlSourceScope& operator=(const XmlSourceScope&) = delete;
};

// 1-based line of node in its document's text, or 0 when no scope lends that text.
int LineOfNode(const pugi::xml_node& node);

// "line N: " for a known line, else nothing; the prefix of a located fault.
std::string LinePrefix(const pugi::xml_node& node);
// For a loader reporting a payload's fault at its own "file:line": removes a leading
// "line N: " from message and returns N, or returns 0 and leaves message as it is.
int TakeLinePrefix(std::string& message);

// The first fault a payload reader meets, told with the line of the element it concerns and
// the reader's context ("clip \"A\": "); readers of one kind of payload derive from it.
class XmlFaults {
 public:
  std::string error;

  // Keeps the first fault only; always false, so that a check can return it.
  bool Fail(const pugi::xml_node& at, const std::string& what);
  void SetContext(std::string context) { context_ = std::move(context); }
  // "unknown attribute \"x\" on <n>" for an attribute of n that allowed does not hold.
  bool OnlyAttributes(const pugi::xml_node& n, std::initializer_list<const char*> allowed);
  // The number in attribute attr of n (numbers.h); a fault when it is not one, or is absent
  // and required.
  bool Number(const pugi::xml_node& n, const char* attr, float& out, bool required);

 private:
  std::string context_;
};

}  // namespace sl
