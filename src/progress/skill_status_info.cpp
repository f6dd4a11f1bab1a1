#include "progress/skill_status_info.h"

#include "progress/catalogue_xml.h"

namespace sl {
namespace {

SkillStatusInfo FromDocument(const pugi::xml_document& doc) {
  SkillStatusInfo info;
  pugi::xml_node list = doc.document_element().child("skillCooldowns");
  for (pugi::xml_node cooldown : list.children("skillCooldown")) {
    info.skillCooldown.push_back(TextFloat(cooldown));
    info.startCooldown.push_back(cooldown.attribute("start").as_float(info.skillCooldown.back()));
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
