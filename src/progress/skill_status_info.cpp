#include "progress/skill_status_info.h"

#include <cmath>

#include "progress/catalogue_xml.h"

namespace sl {
namespace {

SkillStatusInfo FromDocument(const pugi::xml_document& doc) {
  SkillStatusInfo info;
  pugi::xml_node list = doc.document_element().child("skillCooldowns");
  for (pugi::xml_node cooldown : list.children("skillCooldown")) {
    info.skillCooldown.push_back(TextFloat(cooldown));
    // A start that is not a number is refused by the catalogue check; until then it waits
    // the whole cooldown.
    const float start = AttributeFloat(cooldown.attribute("start"), info.skillCooldown.back());
    info.startCooldown.push_back(std::isnan(start) ? info.skillCooldown.back() : start);
  }
  return info;
}

}  // namespace

std::optional<SkillStatusInfo> SkillStatusInfo::Load(const std::string& path) {
  std::string error;
  return Load(path, error);
}

std::optional<SkillStatusInfo> SkillStatusInfo::Load(const std::string& path, std::string& error) {
  return ReadCatalogue(path, kRoot, error, &FromDocument);
}

std::optional<SkillStatusInfo> SkillStatusInfo::LoadFromText(const std::string& text,
                                                             std::string& error) {
  return ReadCatalogueText(kCatalogue, text, kRoot, error, &FromDocument);
}

}  // namespace sl
