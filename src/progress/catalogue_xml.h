// Reading the game's XML catalogues: the text resource by name, its root, and the numbers
// in its elements. Shared by the catalogue classes and the start-up check.
#pragma once
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace sl {

enum class CatalogueFault { None, Missing, Malformed, WrongRoot };

// Parses text as the catalogue `name` read from `file`; the root element must be `root`. On a
// fault, error names the catalogue and says what is wrong (file and line for malformed XML).
CatalogueFault ParseCatalogue(const std::string& name, const std::string& file,
                              const std::string& text, const char* root, pugi::xml_document& doc,
                              std::string& error);
// Loads the text resource `name` afresh and parses it as above.
CatalogueFault LoadCatalogue(const std::string& name, const char* root, pugi::xml_document& doc,
                             std::string& error);

// What every catalogue class's Load and LoadFromText do: read the document afresh, then build
// the class from it; nothing (with error set) on a fault.
template <class Info>
std::optional<Info> ReadCatalogue(const std::string& name, const char* root, std::string& error,
                                  Info (*build)(const pugi::xml_document&)) {
  pugi::xml_document doc;
  if (LoadCatalogue(name, root, doc, error) != CatalogueFault::None) return std::nullopt;
  return build(doc);
}
template <class Info>
std::optional<Info> ReadCatalogueText(const std::string& name, const std::string& text,
                                      const char* root, std::string& error,
                                      Info (*build)(const pugi::xml_document&)) {
  pugi::xml_document doc;
  if (ParseCatalogue(name, "text", text, root, doc, error) != CatalogueFault::None)
    return std::nullopt;
  return build(doc);
}

// The fault of a catalogue that cannot be read, naming where it was looked for.
std::string MissingCatalogueMessage(const std::string& name);

// An element's value as the catalogue classes read it: an absent element, or one that does
// not hold a number, reads 0.
int ElementInt(const pugi::xml_node& parent, const char* name);
float ElementFloat(const pugi::xml_node& parent, const char* name);
int TextInt(const pugi::xml_node& element);
float TextFloat(const pugi::xml_node& element);
// An attribute's number: `absent` when there is no such attribute, NaN when there is but it
// holds no number, for the caller to refuse.
float AttributeFloat(const pugi::xml_attribute& attribute, float absent);

// Writes a float so that reading it back gives the same value, always with a decimal point.
std::string FormatDecimal(float value);

}  // namespace sl
