/*
 * Reads the price catalogue into charPrices in document order, returning nothing when the
 * catalogue cannot be loaded.
 */
#include "menus/char_price_info.h"

#include "menus/catalogue_xml.h"

namespace sl {

std::optional<CharPriceInfo> CharPriceInfo::Load(const std::string& path) {
  std::string error;
  return Load(path, error);
}

std::optional<CharPriceInfo> CharPriceInfo::Load(const std::string& path, std::string& error) {
  pugi::xml_document doc;
  if (LoadCatalogue(path, kRoot, doc, error) != CatalogueFault::None) return std::nullopt;
  CharPriceInfo info;
  // Without a characters element the loop finds nothing and the list is empty, not a failure.
  for (pugi::xml_node price : doc.document_element().child("characters").children("price"))
    info.charPrices.push_back(TextInt(price));
  return info;
}

}  // namespace sl
