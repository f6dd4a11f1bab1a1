/*
 * Finds which line of its text an XML node came from, and builds fault messages that begin with
 * that line. A scope pushes a document and its text on a per-thread stack, and LineOfNode searches
 * that stack from the top, so a lookup works only on the scope's own thread and while the scope
 * lives. LinePrefix turns the line into text, XmlFaults puts it before its message, and
 * TakeLinePrefix strips it off again.
 */
#include "platform/xml_source.h"

#include <cstring>
#include <optional>
#include <vector>

#include "platform/data/numbers.h"
#include "platform/resources.h"

namespace sl {

namespace {
struct Lent {
  pugi::xml_node root;
  const std::string* text;
  const LineIndex* given;
  std::optional<LineIndex> lines;  // made when a line is first asked for, unless given
};
std::vector<Lent>& Sources() {
  static thread_local std::vector<Lent> sources;
  return sources;
}
}  // namespace

XmlSourceScope::XmlSourceScope(const pugi::xml_document& doc, const std::string& text,
                               const LineIndex* lines) {
  Sources().push_back({doc.root(), &text, lines, std::nullopt});
}

// Drops the top entry whichever scope is dying, so scopes must end in the reverse order of their
// making, on the same thread.
XmlSourceScope::~XmlSourceScope() { Sources().pop_back(); }

int LineOfNode(const pugi::xml_node& node) {
  if (!node) return 0;
  pugi::xml_node root = node.root();
  auto& sources = Sources();
  for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
    if (it->root != root) continue;
    std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return 0;
    if (it->given) return it->given->LineOf(offset);
    if (!it->lines) it->lines.emplace(*it->text);
    return it->lines->LineOf(offset);
  }
  return 0;
}

std::string LinePrefix(const pugi::xml_node& node) {
  int line = LineOfNode(node);
  return line > 0 ? "line " + std::to_string(line) + ": " : std::string();
}

int TakeLinePrefix(std::string& message) {
  const std::string head = "line ";
  if (message.rfind(head, 0) != 0) return 0;
  std::size_t i = head.size();
  int line = 0;
  // The cap stops line at 999999999, which fits an int; one more digit then fails the ": " test
  // and message stays whole.
  while (i < message.size() && message[i] >= '0' && message[i] <= '9' && line < 100000000)
    line = line * 10 + (message[i++] - '0');
  if (i == head.size() || message.compare(i, 2, ": ") != 0) return 0;
  message.erase(0, i + 2);
  return line;
}

bool XmlFaults::Fail(const pugi::xml_node& at, const std::string& what) {
  if (error.empty()) error = LinePrefix(at) + context_ + what;
  return false;
}

bool XmlFaults::OnlyAttributes(const pugi::xml_node& n,
                               std::initializer_list<const char*> allowed) {
  for (pugi::xml_attribute a : n.attributes()) {
    bool ok = false;
    for (const char* name : allowed) ok = ok || std::strcmp(a.name(), name) == 0;
    if (!ok)
      return Fail(n, "unknown attribute \"" + std::string(a.name()) + "\" on <" + n.name() + ">");
  }
  return true;
}

// An absent optional attribute counts as success and leaves out untouched, so the caller sets its
// default there first.
bool XmlFaults::Number(const pugi::xml_node& n, const char* attr, float& out, bool required) {
  pugi::xml_attribute a = n.attribute(attr);
  if (!a) {
    if (required)
      return Fail(n, "<" + std::string(n.name()) + "> needs attribute \"" + attr + "\"");
    return true;
  }
  if (!ParseNumber(a.value(), out))
    return Fail(n, std::string(attr) + "=\"" + a.value() + "\" is not a number");
  return true;
}

}  // namespace sl
