/*
 * Finds asset files by name, reads and writes whole text files, and parses XML with errors that
 * name the line. LoadText resolves its name through PathOf, while LoadXmlFile takes a path as
 * given; both read through ReadTextFile, where the file type and size limits are kept. The root is
 * one string for the whole process, looked up on each call, so SetRoot affects later loads.
 */
#include "platform/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

#ifndef STRIKELINE_ASSETS_DIR
#define STRIKELINE_ASSETS_DIR "assets"
#endif

namespace sl {
namespace {

std::string& RootSlot() {
  // Worked out once, on first use: later changes to the environment are not seen, and a variable
  // set to nothing counts as unset.
  static std::string root = [] {
    const char* env = std::getenv("STRIKELINE_ASSETS");
    return std::string(env && env[0] ? env : STRIKELINE_ASSETS_DIR);
  }();
  return root;
}

bool IsReadableFile(const fs::path& path) {
  std::error_code ec;
  // The error_code overload returns false for a missing or unreachable path instead of throwing.
  return fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadFile(const std::string& path) {
  // A folder opens as a stream on some systems; only plain files are resources.
  if (!IsReadableFile(path)) return std::nullopt;
  std::string text, error;
  if (!ReadTextFile(path, text, error)) return std::nullopt;
  return text;
}

}  // namespace

void Resources::SetRoot(const std::string& dir) { RootSlot() = dir; }

const std::string& Resources::Root() { return RootSlot(); }

std::string Resources::PathOf(const std::string& name) {
  fs::path given(name);
  if (given.is_absolute()) return name;
  fs::path root(Root());
  // "maps/a" becomes "<root>/maps/a" with no ".xml" added; a bare name alone is looked for in
  // catalogues.
  if (name.find('/') != std::string::npos || given.has_extension()) return (root / given).string();
  fs::path catalogue = root / "catalogues" / (name + ".xml");
  if (IsReadableFile(catalogue)) return catalogue.string();
  return (root / (name + ".xml")).string();
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
  return ReadFile(PathOf(name));
}

bool ParseXml(const std::string& text, const std::string& fileName, pugi::xml_document& doc,
              std::string& error) {
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (result) return true;
  error = fileName + ":" + std::to_string(LineOfOffset(text, result.offset)) + ": " +
          result.description();
  // pugixml keeps the part of the tree it parsed before the error; the caller gets an empty
  // document instead.
  doc.reset();
  return false;
}

bool LoadXmlFile(const std::string& path, pugi::xml_document& doc, std::string& error) {
  std::string text;
  if (!ReadTextFile(path, text, error)) {
    doc.reset();
    return false;
  }
  return ParseXml(text, path, doc, error);
}

int LineOfOffset(const std::string& text, std::ptrdiff_t offset) {
  if (offset <= 0) return 1;
  auto end = text.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(text));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

LineIndex::LineIndex(const std::string& text) {
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
    newlines_.push_back(static_cast<std::ptrdiff_t>(i));
}

int LineIndex::LineOf(std::ptrdiff_t offset) const {
  if (offset <= 0) return 1;
  // Counts the newlines strictly before offset, so a newline belongs to the line it ends, just as
  // in LineOfOffset.
  auto before = std::lower_bound(newlines_.begin(), newlines_.end(), offset);
  return 1 + static_cast<int>(before - newlines_.begin());
}

bool ReadTextFile(const std::string& path, std::string& out, std::string& error,
                  std::size_t maxBytes) {
  // Opened without waiting and looked at before a byte is read: a FIFO or a device would
  // block the game until someone writes to it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": cannot be read";
    return false;
  }
  // Closes the descriptor on each way out below, the error returns included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = path + ": cannot be read";
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = path + ": is a folder, not a file";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": is not a plain file";
    return false;
  }
  // Read in pieces up to one byte past the limit: the size stat gave may be out of date (a
  // file still growing).
  std::string text;
  char piece[1 << 16];
  // With a limit of 10, a file of 10 bytes comes round once more, reads 0 and passes; one of 11
  // ends the loop with 11 bytes and is refused.
  while (text.size() <= maxBytes) {
    const ssize_t n =
        ::read(fd, piece, std::min<std::size_t>(sizeof piece, maxBytes + 1 - text.size()));
    // A signal cut the read short before any data came; it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = path + ": cannot be read";
      return false;
    }
    if (n == 0) break;
    text.append(piece, static_cast<std::size_t>(n));
  }
  if (text.size() > maxBytes) {
    error = path + ": is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  // The caller's string is replaced only here, so a failed read leaves it as it was.
  out = std::move(text);
  return true;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << text;
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace sl
