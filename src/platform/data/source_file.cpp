/*
 * Loads XML into a SourceText that keeps path, text and parsed document together, and lists the
 * XML files under a folder. ReadSource only adds the file read and hands over to ParseSource, so
 * both report failure as a null result plus one message.
 */
#include "platform/data/source_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/resources.h"

namespace sl {

std::shared_ptr<SourceText> ParseSource(std::string text, const std::string& fileName,
                                        std::vector<std::string>& errors) {
  auto src = std::make_shared<SourceText>();
  src->path = fileName;
  src->text = std::move(text);
  std::string err;
  if (!ParseXml(src->text, fileName, src->doc, err)) {
    errors.push_back(err.empty() ? fileName + ": malformed XML" : err);
    return nullptr;
  }
  return src;
}

std::shared_ptr<SourceText> ReadSource(const std::string& path, std::vector<std::string>& errors) {
  std::string text, error;
  if (!ReadTextFile(path, text, error)) {
    errors.push_back(error);
    return nullptr;
  }
  return ParseSource(std::move(text), path, errors);
}

std::vector<std::string> ListXmlFiles(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  // Errors go to ec instead of being thrown and end the walk, so a missing dir gives an empty
  // list.
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // A folder named like a data file is listed too, so that reading it names it.
    if (it->path().extension() == ".xml" && (it->is_regular_file(ec) || it->is_directory(ec)))
      out.push_back(it->path().string());
  }
  // Whole paths are compared, so "a/z.xml" comes before "b/a.xml".
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace sl
