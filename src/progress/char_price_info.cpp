/*
 * Turns the price catalogue into a vector by handing FromDocument to the shared catalogue reader,
 * for a file and for text alike.
 */
#include "progress/char_price_info.h"

#include "progress/catalogue_xml.h"

namespace sl {
namespace {

// Document order is the character index, so the third price element belongs to index 2. Without a
// characters element the loop visits nothing and the list stays empty.
CharPriceInfo FromDocument(const pugi::xml_document& doc) {
  CharPriceInfo info;
  for (pugi::xml_node price : doc.document_element().child("characters").children("price"))
    info.charPrices.push_back(TextInt(price));
  return info;
}

}  // namespace

std::optional<CharPriceInfo> CharPriceInfo::Load(const std::string& path) {
  std::string error;
  return Load(path, error);
}

std::optional<CharPriceInfo> CharPriceInfo::Load(const std::string& path, std::string& error) {
  return ReadCatalogue(path, kRoot, error, &FromDocument);
}

std::optional<CharPriceInfo> CharPriceInfo::LoadFromText(const std::string& text,
                                                         std::string& error) {
  return ReadCatalogueText(kCatalogue, text, kRoot, error, &FromDocument);
}

}  // namespace sl
