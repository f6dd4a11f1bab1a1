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

class Scanner {
 public:
  explicit Scanner(std::string_view text) : t_(text) {}

  bool Run() {
    while (i_ < t_.size()) {
      if (t_[i_] != '<') {
        const std::size_t next = t_.find('<', i_);
        i_ = next == std::string_view::npos ? t_.size() : next;
        continue;
      }
      if (++i_ >= t_.size()) return false;
      const unsigned char c = static_cast<unsigned char>(t_[i_]);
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
  bool AtEnd() const { return i_ >= t_.size(); }
  unsigned char Peek() const { return static_cast<unsigned char>(t_[i_]); }
  void SkipSpace() {
    while (!AtEnd() && Is(Peek(), kSpace)) ++i_;
  }
  // A name from i_ (its first character checked by the caller); false on a byte the pass
  // does not judge.
  bool Name(std::string_view& out) {
    const std::size_t start = i_;
    while (!AtEnd() && Is(Peek(), kNameChar)) ++i_;
    if (!AtEnd() && Is(Peek(), kHigh)) return false;
    out = t_.substr(start, i_ - start);
    return true;
  }

  bool Element() {
    const std::size_t at = i_;
    std::string_view name;
    if (!Name(name) || AtEnd()) return false;
    bool haveName = false, closed = false;
    std::string_view nameValue;
    unsigned char c = Peek();
    if (c == '>') {
      ++i_;
    } else if (c == '/') {
      if (i_ + 1 >= t_.size() || t_[i_ + 1] != '>') return false;
      i_ += 2;
      closed = true;
    } else if (IsSpace(c)) {
      while (true) {
        SkipSpace();
        if (AtEnd()) return false;
        c = Peek();
        if (Is(c, kNameStart)) {
          std::string_view attr;
          if (!Name(attr)) return false;
          SkipSpace();
          if (AtEnd() || Peek() != '=') return false;
          ++i_;
          SkipSpace();
          if (AtEnd() || (Peek() != '"' && Peek() != '\'')) return false;
          const char quote = t_[i_++];
          const std::size_t end = t_.find(quote, i_);
          if (end == std::string_view::npos) return false;
          if (attr == "name" && !haveName) {
            haveName = true;
            nameValue = t_.substr(i_, end - i_);
          }
          i_ = end + 1;
          if (!AtEnd() && Is(Peek(), kNameStart | kHigh)) return false;
        } else if (c == '/') {
          if (i_ + 1 >= t_.size() || t_[i_ + 1] != '>') return false;
          i_ += 2;
          closed = true;
          break;
        } else if (c == '>') {
          ++i_;
          break;
        } else {
          return false;
        }
      }
    } else {
      return false;
    }

    const bool isTemplate = name == "template";
    bool defines = false;
    if (open_.empty() && !rootSeen_) {
      rootSeen_ = true;
      rootIsList_ = name == "templates";
      defines = isTemplate;
    } else if (open_.size() == 1 && rootIsList_ && !rootClosed_) {
      defines = isTemplate;
    }
    if (defines && haveName && !nameValue.empty()) {
      // A name the reader would change (an entity, white space it turns into spaces).
      if (nameValue.find_first_of("&\t\n\r") != std::string_view::npos) return false;
      const auto line =
          1 + std::count(t_.begin(), t_.begin() + static_cast<std::ptrdiff_t>(at), '\n');
      found.push_back({std::string(nameValue), static_cast<int>(line)});
    }
    if (!closed) open_.push_back(name);
    return true;
  }

  bool EndTag() {
    ++i_;
    std::string_view name;
    if (open_.empty() || !Name(name) || name != open_.back()) return false;
    open_.pop_back();
    if (open_.empty()) rootClosed_ = true;
    SkipSpace();
    if (AtEnd() || Peek() != '>') return false;
    ++i_;
    return true;
  }

  // <?target ...?>, the declaration among them: skipped to its "?>".
  bool Instruction() {
    ++i_;
    std::string_view target;
    if (AtEnd() || !Is(Peek(), kNameStart) || !Name(target) || AtEnd()) return false;
    const std::size_t end = t_.find("?>", i_);
    if (end == std::string_view::npos) return false;
    i_ = end + 2;
    return true;
  }

  // <!-- ... -->; CDATA and DOCTYPE are left to the reader.
  bool Comment() {
    if (t_.substr(i_, 3) != "!--") return false;
    const std::size_t end = t_.find("-->", i_ + 3);
    if (end == std::string_view::npos) return false;
    i_ = end + 3;
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
  std::vector<std::string_view> open_;
  bool rootSeen_ = false, rootIsList_ = false, rootClosed_ = false;
};

}  // namespace

std::optional<std::vector<DefinedTemplate>> ScanTemplateNames(std::string_view text) {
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
