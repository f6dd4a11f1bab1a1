/*
 * Loads catalogue documents and converts the numbers in them from and to text. LoadCatalogue
 * fetches the text and hands it to ParseCatalogue, which fills the caller's document and checks
 * its root. Numbers are read at two levels: the Parse functions return nothing for bad text, and
 * the Text and Element readers turn that into 0. A caller that must tell a bad number from a real
 * 0 needs the first kind.
 */
#include "progress/catalogue_xml.h"

#include <charconv>
#include <cmath>

#include "platform/resources.h"

namespace sl {
namespace {

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view space = " \t\r\n";
  std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}

// After trimming, every character must belong to the number: " 12 " gives 12, while "12 3", "+5",
// an out-of-range value, or "12.5" read as an int give nothing.
template <class T>
std::optional<T> ParseAll(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

CatalogueFault ParseCatalogue(const std::string& name, const std::string& file,
                              const std::string& text, const char* root, pugi::xml_document& doc,
                              std::string& error) {
  std::string what;
  if (!ParseXml(text, file, doc, what)) {
    error = "catalogue \"" + name + "\" is not well-formed XML: " + what;
    return CatalogueFault::Malformed;
  }
  pugi::xml_node top = doc.document_element();
  // The string_view makes this compare characters and not pointers. On a wrong root doc keeps the
  // parsed document, so go by the returned fault.
  if (std::string_view(top.name()) != root) {
    error = "catalogue \"" + name + "\" has the root element <" + top.name() + ">, expected <" +
            root + ">";
    return CatalogueFault::WrongRoot;
  }
  return CatalogueFault::None;
}

CatalogueFault LoadCatalogue(const std::string& name, const char* root, pugi::xml_document& doc,
                             std::string& error) {
  std::optional<std::string> text = Resources::LoadText(name);
  if (!text) {
    // Empties the document so that content from an earlier load cannot pass for this one.
    doc.reset();
    error = "catalogue \"" + name + "\" is missing: " + Resources::PathOf(name) + " cannot be read";
    return CatalogueFault::Missing;
  }
  return ParseCatalogue(name, Resources::PathOf(name), *text, root, doc, error);
}

std::string MissingCatalogueMessage(const std::string& name) {
  std::string file = Resources::PathOf(name);
  std::string preferred = Resources::Root() + "/catalogues/" + name + ".xml";
  // A bare name such as "items" is reported with both places when PathOf gives a path other than
  // the preferred one; a name with a slash or a dot is reported with its one path.
  bool twoPlaces = name.find('/') == std::string::npos && name.find('.') == std::string::npos &&
                   file != preferred;
  std::string where = twoPlaces ? "neither " + preferred + " nor " + file + " can be read"
                                : file + " cannot be read";
  return "catalogue \"" + name + "\" is missing: " + where;
}

std::optional<int> ParseWholeNumber(std::string_view text) { return ParseAll<int>(text); }

std::optional<float> ParseDecimalNumber(std::string_view text) {
  std::optional<float> value = ParseAll<float>(text);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

int TextInt(const pugi::xml_node& element) {
  return ParseWholeNumber(element.text().get()).value_or(0);
}

float TextFloat(const pugi::xml_node& element) {
  return ParseDecimalNumber(element.text().get()).value_or(0.0f);
}

int ElementInt(const pugi::xml_node& parent, const char* name) {
  // An absent child is a null node whose text is empty, so it reads 0 without a test here.
  return TextInt(parent.child(name));
}

float ElementFloat(const pugi::xml_node& parent, const char* name) {
  return TextFloat(parent.child(name));
}

std::string FormatDecimal(float value) {
  if (!std::isfinite(value)) return "0.0";
  char buffer[128];
  // Fixed notation keeps exponents out, and 128 characters hold any finite float, the largest
  // having 39 digits before the point. 0.25 stays "0.25", and 3 comes out as "3" and gets its ".0"
  // below.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace sl
