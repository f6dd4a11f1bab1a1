// The names a template file defines, and their lines, found in one pass over its text without
// building its document: a match reads the files of the fighters it leaves out only for these.
// The pass takes only text the XML reader reads the same way and well-formed; on anything
// else (a fault, a construct it does not follow, an encoding other than UTF-8) it gives up,
// and the caller parses the document, which names the fault as always.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/object_spec.h"

namespace sl {

struct DefinedTemplate {
  std::string name;
  int line = 0;
};

// The name="..." (when given and not empty) of a <template> root, or of each <template> child
// of a <templates> root, in file order; any other root defines none. Nullopt: not sure.
std::optional<std::vector<DefinedTemplate>> ScanTemplateNames(const std::string& text);
// The same read from a parsed document.
std::vector<DefinedTemplate> DocumentTemplateNames(const SourceText& src);

}  // namespace sl
