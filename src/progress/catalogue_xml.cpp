/*
 * Fetches a named catalogue, parses it, checks its root element and converts the numbers in it.
 * LoadCatalogue finds the text and passes it to ParseCatalogue, so both report faults alike; the
 * element readers go through TextInt and TextFloat, where a failed parse becomes 0.
 */
#include "progress/catalogue_xml.h"

#include <cmath>
#include <limits>

#include "platform/data/numbers.h"
#include "platform/resources.h"

namespace sl {
namespace {}  // namespace

CatalogueFault ParseCatalogue(const std::string& name, const std::string& file,
                              const std::string& text, const char* root, pugi::xml_document& doc,
                              std::string& error) {
  std::string what;
  if (!ParseXml(text, file, doc, what)) {
    error = "catalogue \"" + name + "\" is not well-formed XML: " + what;
    return CatalogueFault::Malformed;
  }
  pugi::xml_node top = doc.document_element();
  // The string_view makes this compare characters; two bare char pointers would compare addresses.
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
    // Clears what an earlier load left in doc, so that a caller cannot read old data after this
    // fault.
    doc.reset();
    error = "catalogue \"" + name + "\" is missing: " + Resources::PathOf(name) + " cannot be read";
    return CatalogueFault::Missing;
  }
  return ParseCatalogue(name, Resources::PathOf(name), *text, root, doc, error);
}

std::string MissingCatalogueMessage(const std::string& name) {
  std::string file = Resources::PathOf(name);
  std::string preferred = Resources::Root() + "/catalogues/" + name + ".xml";
  // Both places are named only for a bare name that did not resolve to the catalogues folder:
  // "a/b" or "a.xml" gets the single path.
  bool twoPlaces = name.find('/') == std::string::npos && name.find('.') == std::string::npos &&
                   file != preferred;
  std::string where = twoPlaces ? "neither " + preferred + " nor " + file + " can be read"
                                : file + " cannot be read";
  return "catalogue \"" + name + "\" is missing: " + where;
}

int TextInt(const pugi::xml_node& element) { return ParseInt(element.text().get()).value_or(0); }

float TextFloat(const pugi::xml_node& element) {
  return ParseFloat(element.text().get()).value_or(0.0f);
}

float AttributeFloat(const pugi::xml_attribute& attribute, float absent) {
  if (!attribute) return absent;
  // NaN makes < and > tests false, so a check like v < 0 lets it through; test with std::isfinite.
  return ParseFloat(attribute.value()).value_or(std::numeric_limits<float>::quiet_NaN());
}

int ElementInt(const pugi::xml_node& parent, const char* name) {
  return TextInt(parent.child(name));
}

float ElementFloat(const pugi::xml_node& parent, const char* name) {
  return TextFloat(parent.child(name));
}

std::string FormatDecimal(float value) {
  // Infinity and NaN are written as 0.0, so only finite values survive a round trip.
  if (!std::isfinite(value)) return "0.0";
  std::string text = FormatFloatFixed(value);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

}  // namespace sl
