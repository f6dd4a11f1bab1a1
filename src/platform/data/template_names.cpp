#include "platform/data/template_names.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sl {

namespace {

// Character classes as the reader takes them, ASCII only: a byte from 128 up is a name
// character to the reader, and where it matters the pass gives up.
enum : unsigned char { kSpace = 1, kNameStart = 2, kNameChar = 4, kHigh = 8 };
constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> t{};
  for (unsigned char c : {' ', '\t', '\n', '\r'}) t[c] = kSpace;
  for (int c = 0; c < 256; ++c) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
    if (letter) t[c] = kNameStart | kNameChar;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[c] = kNameChar;
    if (c >= 0x80) t[c] = kHigh;
  }
  return t;
}();
bool Is(unsigned char c, unsigned char cls) { return (kClasses[c] & cls) != 0; }
bool IsSpace(unsigned char c) { return Is(c, kSpace); }

// A declaration naming an encoding the reader would convert from (latin1): given up on.
// The reader looks at the first "en" before any '?' of a leading "<?xml ".
bool PlainEncoding(std::string_view t) {
  if (!t.starts_with("<?xm")) return true;
  const std::size_t question = t.find('?', 2);
  const std::string_view head = t.substr(0, question);
  const std::size_t en = head.find("en");
  if (en == std::string_view::npos) return true;
  std::string_view rest = head.substr(en);
  if (!rest.starts_with("encoding")) return false;
  rest.remove_prefix(8);
  auto skipSpace = [&rest] {
    while (!rest.empty() && IsSpace(static_cast<unsigned char>(rest.front())))
      rest.remove_prefix(1);
  };
  skipSpace();
  if (!rest.starts_with('=')) return false;
  rest.remove_prefix(1);
  skipSpace();
  if (rest.size() < 7 || (rest[0] != '"' && rest[0] != '\'') || rest[6] != rest[0]) return false;
  const std::string_view value = rest.substr(1, 5);
  return std::equal(value.begin(), value.end(), "utf-8", [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

// Walks the text on its terminating NUL (a std::string's), the only NUL in it: every class
// test and comparison fails there, so no step needs a bound of its own.
class Scanner {
 public:
  explicit Scanner(const std::string& text)
      : begin_(text.c_str()), end_(begin_ + text.size()), p_(begin_) {}

  bool Run() {
    while (*p_) {
      if (*p_ != '<') {
        p_ = Until('<');
        continue;
      }
      ++p_;
      const unsigned char c = static_cast<unsigned char>(*p_);
      bool ok = false;
      if (Is(c, kNameStart))
        ok = Element();
      else if (c == '/')
        ok = EndTag();
      else if (c == '?')
        ok = Instruction();
      else if (c == '!')
        ok = Comment();
      if (!ok) return false;
    }
    return open_.empty() && rootSeen_;
  }

  std::vector<DefinedTemplate> found;

 private:
  unsigned char Peek() const { return static_cast<unsigned char>(*p_); }
  // The loops run on a local pointer: the text is chars, which the compiler must take to
  // alias the scanner's own members.
  static const char* While(const char* p, unsigned char cls) {
    while (Is(static_cast<unsigned char>(*p), cls)) ++p;
    return p;
  }
  // The next c from p_, or the terminating NUL: the text holds no other NUL, so the library's
  // search (word at a time) finds the same byte the plain loop would.
  const char* Until(char c) const {
    const void* at = std::memchr(p_, c, static_cast<std::size_t>(end_ - p_));
    return at ? static_cast<const char*>(at) : end_;
  }
  void SkipSpace() { p_ = While(p_, kSpace); }
  // A name from p_ (its first character checked by the caller); false on a byte the pass
  // does not judge.
  bool Name(std::string_view& out) {
    const char* start = p_;
    p_ = While(p_, kNameChar);
    if (Is(Peek(), kHigh)) return false;
    out = std::string_view(start, static_cast<std::size_t>(p_ - start));
    return true;
  }

  bool Element() {
    const char* at = p_;
    std::string_view name;
    if (!Name(name)) return false;
    bool haveName = false, closed = false;
    std::string_view nameValue;
    unsigned char c = Peek();
    if (c == '>') {
      ++p_;
    } else if (c == '/') {
      if (p_[1] != '>') return false;
      p_ += 2;
      closed = true;
    } else if (Is(c, kSpace)) {
      while (true) {
        SkipSpace();
        c = Peek();
        if (Is(c, kNameStart)) {
          std::string_view attr;
          if (!Name(attr)) return false;
          SkipSpace();
          if (*p_ != '=') return false;
          ++p_;
          SkipSpace();
          const char quote = *p_;
          if (quote != '"' && quote != '\'') return false;
          const char* value = ++p_;
          p_ = Until(quote);
          if (!*p_) return false;
          if (!haveName && attr == "name") {
            haveName = true;
            nameValue = std::string_view(value, static_cast<std::size_t>(p_ - value));
          }
          ++p_;
          if (Is(Peek(), kNameStart | kHigh)) return false;
        } else if (c == '/') {
          if (p_[1] != '>') return false;
          p_ += 2;
          closed = true;
          break;
        } else if (c == '>') {
          ++p_;
          break;
        } else {
          return false;
        }
      }
    } else {
      return false;
    }

    bool defines = false;
    if (open_.empty() && !rootSeen_) {
      rootSeen_ = true;
      rootIsList_ = name == "templates";
      defines = name == "template";
    } else if (open_.size() == 1 && rootIsList_ && !rootClosed_) {
      defines = name == "template";
    }
    if (defines && haveName && !nameValue.empty()) {
      // A name the reader would change (an entity, white space it turns into spaces).
      if (nameValue.find_first_of("&\t\n\r") != std::string_view::npos) return false;
      const auto line = 1 + std::count(begin_, at, '\n');
      found.push_back({std::string(nameValue), static_cast<int>(line)});
    }
    if (!closed) open_.push_back(name);
    return true;
  }

  bool EndTag() {
    ++p_;
    std::string_view name;
    if (open_.empty() || !Name(name) || name != open_.back()) return false;
    open_.pop_back();
    if (open_.empty()) rootClosed_ = true;
    SkipSpace();
    if (*p_ != '>') return false;
    ++p_;
    return true;
  }

  // <?target ...?>, the declaration among them: skipped to its "?>".
  bool Instruction() {
    ++p_;
    std::string_view target;
    if (!Is(Peek(), kNameStart) || !Name(target)) return false;
    const char* end = std::strstr(p_, "?>");
    if (!end) return false;
    p_ = end + 2;
    return true;
  }

  // <!-- ... -->; CDATA and DOCTYPE are left to the reader.
  bool Comment() {
    if (p_[1] != '-' || p_[2] != '-') return false;
    const char* end = std::strstr(p_ + 3, "-->");
    if (!end) return false;
    p_ = end + 3;
    return true;
  }

  const char* begin_;
  const char* end_;  // the terminating NUL
  const char* p_;
  std::vector<std::string_view> open_;
  bool rootSeen_ = false, rootIsList_ = false, rootClosed_ = false;
};

}  // namespace

std::optional<std::vector<DefinedTemplate>> ScanTemplateNames(const std::string& text) {
  // A NUL ends the reader's text early; a byte order mark or UTF-16 starts otherwise.
  if (text.empty() || std::memchr(text.data(), 0, text.size())) return std::nullopt;
  const unsigned char first = static_cast<unsigned char>(text.front());
  if ((first != '<' && !IsSpace(first)) || !PlainEncoding(text)) return std::nullopt;
  Scanner scanner(text);
  if (!scanner.Run()) return std::nullopt;
  return std::move(scanner.found);
}

std::vector<DefinedTemplate> DocumentTemplateNames(const SourceText& src) {
  std::vector<DefinedTemplate> out;
  const pugi::xml_node root = src.doc.document_element();
  std::vector<pugi::xml_node> elements;
  if (std::string_view(root.name()) == "template") elements.push_back(root);
  if (std::string_view(root.name()) == "templates")
    for (pugi::xml_node c : root.children("template")) elements.push_back(c);
  for (const pugi::xml_node& el : elements)
    if (std::string name = el.attribute("name").value(); !name.empty())
      out.push_back({std::move(name), src.LineOf(el)});
  return out;
}

}  // namespace sl
