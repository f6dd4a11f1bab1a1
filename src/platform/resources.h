// Text resources by name from the assets folder, and XML reading with located errors.
#pragma once
#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace sl {

class Resources {
 public:
  // The assets root; defaults to STRIKELINE_ASSETS_DIR, or $STRIKELINE_ASSETS when set.
  static void SetRoot(const std::string& dir);
  static const std::string& Root();
  // Path of a resource: "skillinfo" -> "<root>/catalogues/skillinfo.xml" when it exists,
  // else "<root>/skillinfo.xml"; a name with a '/' or an extension is taken under root.
  static std::string PathOf(const std::string& name);
  static std::optional<std::string> LoadText(const std::string& name);
};

// Parses XML text; on failure fills error with "<file>:<line>: <what>" and returns false.
bool ParseXml(const std::string& text, const std::string& fileName, pugi::xml_document& doc,
              std::string& error);
// Reads and parses a file; a missing file is "<file>: cannot be read".
bool LoadXmlFile(const std::string& path, pugi::xml_document& doc, std::string& error);
// The largest data file the game reads (assets, recorded input, replays are all far smaller):
// a larger one is refused instead of filling memory.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{16} << 20;
// Whole-file reads and writes with "<path>: cannot be read" / "cannot be written" errors; a
// folder is "<path>: is a folder, not a file", anything else but a plain file (a FIFO, a
// device) "<path>: is not a plain file", refused before a byte is read, and a file beyond the
// limit "<path>: is larger than ...".
bool ReadTextFile(const std::string& path, std::string& out, std::string& error,
                  std::size_t maxBytes = kMaxDataFileBytes);
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);
// Line of a byte offset in text (1-based), for error messages.
int LineOfOffset(const std::string& text, std::ptrdiff_t offset);

// The same for many offsets of one text: the newlines are found once.
class LineIndex {
 public:
  explicit LineIndex(const std::string& text);
  int LineOf(std::ptrdiff_t offset) const;

 private:
  std::vector<std::ptrdiff_t> newlines_;
};

}  // namespace sl
