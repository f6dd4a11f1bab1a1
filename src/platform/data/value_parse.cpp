/*
 * Turns field text into a typed FieldValue, with the FieldKind choosing the parser.
 * ParseFieldValue handles single values itself and splits list text into words for
 * ParseFieldItems, which also accepts items that are already separate. Failure is an empty
 * optional, and these two then also fill error with a message; on success error is left untouched.
 */
#include "platform/data/value_parse.h"

namespace sl {

namespace {

// A text of exactly 40 bytes is shown whole; one of 45 shows its first 40 and then "..." inside
// the quotes.
std::string Quote(std::string_view s) {
  constexpr std::size_t kMax = 40;  // keep messages readable for huge values
  std::string out = "'";
  out += s.size() > kMax ? std::string(s.substr(0, kMax)) + "..." : std::string(s);
  return out + "'";
}

std::string NotA(std::string_view text, const char* what) {
  return Quote(text) + " is not " + what;
}

}  // namespace

// Spaces around the word are ignored but case counts: "True" and "yes" are refused.
std::optional<bool> ParseBool(std::string_view text) {
  text = TrimSpace(text);
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<Vec3> ParseVec3(std::string_view text) {
  auto words = SplitWords(text);
  if (words.size() < 2 || words.size() > 3) return std::nullopt;
  // The zeros supply a missing z: "3 4" gives (3, 4, 0). One word or four are refused above.
  float c[3] = {0, 0, 0};
  for (std::size_t i = 0; i < words.size(); ++i) {
    auto f = ParseFloat(words[i]);
    if (!f) return std::nullopt;
    c[i] = *f;
  }
  return Vec3{c[0], c[1], c[2]};
}

bool IsListKind(FieldKind kind) {
  return kind == FieldKind::IntList || kind == FieldKind::FloatList ||
         kind == FieldKind::StringList || kind == FieldKind::RefList;
}

bool IsRefKind(FieldKind kind) { return kind == FieldKind::Ref || kind == FieldKind::RefList; }

// The first bad item refuses the whole list and is the one quoted. No items at all gives an empty
// list, not a fault.
std::optional<FieldValue> ParseFieldItems(FieldKind kind, const std::vector<std::string>& items,
                                          std::string& error) {
  switch (kind) {
    case FieldKind::IntList: {
      std::vector<int> out;
      for (auto& s : items) {
        auto v = ParseInt(s);
        if (!v) return error = NotA(s, "an integer"), std::nullopt;
        out.push_back(*v);
      }
      return FieldValue(std::move(out));
    }
    case FieldKind::FloatList: {
      std::vector<float> out;
      for (auto& s : items) {
        auto v = ParseFloat(s);
        if (!v) return error = NotA(s, "a number"), std::nullopt;
        out.push_back(*v);
      }
      return FieldValue(std::move(out));
    }
    case FieldKind::StringList:
      // Items are taken as they are, so one may contain spaces, which a list written as a single
      // text cannot express.
      return FieldValue(items);
    default:
      error = std::string("a field of kind ") + FieldKindName(kind) + " takes no items";
      return std::nullopt;
  }
}

std::optional<FieldValue> ParseFieldValue(FieldKind kind, std::string_view text,
                                          std::string& error) {
  switch (kind) {
    case FieldKind::Int:
      if (auto v = ParseInt(text)) return FieldValue(*v);
      return error = NotA(text, "an integer"), std::nullopt;
    case FieldKind::Float:
      if (auto v = ParseFloat(text)) return FieldValue(*v);
      return error = NotA(text, "a number"), std::nullopt;
    case FieldKind::Bool:
      if (auto v = ParseBool(text)) return FieldValue(*v);
      return error = NotA(text, "true or false"), std::nullopt;
    case FieldKind::String:
      // Not trimmed, and an empty text is a valid value.
      return FieldValue(std::string(text));
    case FieldKind::Vec3:
      if (auto v = ParseVec3(text)) return FieldValue(*v);
      return error = NotA(text, "a vector \"x y\" or \"x y z\""), std::nullopt;
    case FieldKind::IntList:
    case FieldKind::FloatList:
    case FieldKind::StringList: {
      std::vector<std::string> items;
      for (auto w : SplitWords(text)) items.emplace_back(w);
      return ParseFieldItems(kind, items, error);
    }
    case FieldKind::Ref:
    case FieldKind::RefList:
      error = "a reference field takes ref=\"path\" or template=\"Name\", not a value";
      return std::nullopt;
  }
  // Reached only by a kind outside the cases above, since each of them returns.
  error = "unknown field kind";
  return std::nullopt;
}

}  // namespace sl
