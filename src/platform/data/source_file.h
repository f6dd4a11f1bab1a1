// Reading a data file into a SourceText: its text, parsed XML and located parse errors.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/data/object_spec.h"

namespace sl {

// Null (with one "file:line: what" message) when the text is not well-formed XML.
std::shared_ptr<SourceText> ParseSource(std::string text, const std::string& fileName,
                                        std::vector<std::string>& errors);
// As ParseSource; a missing or unreadable file is "file: cannot be read".
std::shared_ptr<SourceText> ReadSource(const std::string& path, std::vector<std::string>& errors);
// Every *.xml file under dir, recursively, in a stable (sorted) order.
std::vector<std::string> ListXmlFiles(const std::string& dir);

}  // namespace sl
