/*
 * Turns the AI tuning record into XML text and back, with one table of fields driving both
 * directions. Loading has the catalogue helpers parse a file or a string, then copies each listed
 * element into a fresh container; saving walks the same table to build the text and writes it out.
 * A field missing from the table is therefore neither read nor written.
 */
#include "ai/ai_info.h"

#include <fstream>
#include <sstream>

#include "platform/file_write.h"
#include "platform/log.h"
#include "progress/catalogue_xml.h"

namespace sl {
namespace {

// Reads the first aiInfo element under the root. The values are copied out, so the container
// outlives the document that the callers keep on their stack.
std::optional<AiInfoContainer> FromDocument(const pugi::xml_document& doc) {
  AiInfoContainer container;
  pugi::xml_node record = doc.document_element().child("aiInfo");
  for (const AIInfoField& field : AIInfoFields()) {
    if (field.decimal) container.aiInfo.*field.decimal = ElementFloat(record, field.name);
    if (field.whole) container.aiInfo.*field.whole = ElementInt(record, field.name);
  }
  return container;
}

}  // namespace

// Each name is the XML element's exact, case-sensitive name, so respelling one, even the odd
// capital in percentUseSKillIfAvailable, loses that value from files already written. Loading and
// saving here pass values on without consulting the two numbers that end a row.
const std::vector<AIInfoField>& AIInfoFields() {
  static const std::vector<AIInfoField> fields = {
      {"atkViewLength", &AIInfo::atkViewLength, nullptr, 0, 1000},
      {"idleCooldown", &AIInfo::idleCooldown, nullptr, 0, 60},
      {"delaySwitchDirectionAttack", &AIInfo::delaySwitchDirectionAttack, nullptr, 0, 60},
      {"delayChangeBehaviourAfterRunaway", &AIInfo::delayChangeBehaviourAfterRunaway, nullptr, 0,
       60},
      {"delaySwitchDirectionSkill", &AIInfo::delaySwitchDirectionSkill, nullptr, 0, 60},
      {"timeAfterSkill", &AIInfo::timeAfterSkill, nullptr, 0, 60},
      {"maxTimeChangeDirection", nullptr, &AIInfo::maxTimeChangeDirection, 0, 3600},
      {"dangerDistance", &AIInfo::dangerDistance, nullptr, 0, 1000},
      {"percentJump", &AIInfo::percentJump, nullptr, 0, 1},
      {"minX", &AIInfo::minX, nullptr, -1000, 1000},
      {"maxX", &AIInfo::maxX, nullptr, -1000, 1000},
      {"jumpbackDistance", &AIInfo::jumpbackDistance, nullptr, 0, 1000},
      {"percentUseSKillIfAvailable", &AIInfo::percentUseSKillIfAvailable, nullptr, 0, 1},
      {"minDangerDistance", &AIInfo::minDangerDistance, nullptr, 0, 1000},
      {"maxDangerDistance", &AIInfo::maxDangerDistance, nullptr, 0, 1000},
      {"chargeSpeed", &AIInfo::chargeSpeed, nullptr, 0, 1000},
      {"enemyChargeSpeed", &AIInfo::enemyChargeSpeed, nullptr, 0, 1000},
  };
  return fields;
}

// Drops the reason for a failure: the caller sees only an empty result.
std::optional<AiInfoContainer> AiInfoContainer::Load(const std::string& path) {
  std::string error;
  return Load(path, error);
}

std::optional<AiInfoContainer> AiInfoContainer::Load(const std::string& path, std::string& error) {
  pugi::xml_document doc;
  if (LoadCatalogue(path, kRoot, doc, error) != CatalogueFault::None) return std::nullopt;
  return FromDocument(doc);
}

std::optional<AiInfoContainer> AiInfoContainer::LoadFromText(const std::string& text) {
  std::string error;
  return LoadFromText(text, error);
}

std::optional<AiInfoContainer> AiInfoContainer::LoadFromText(const std::string& text,
                                                             std::string& error) {
  pugi::xml_document doc;
  if (ParseCatalogue("text", "text", text, kRoot, doc, error) != CatalogueFault::None)
    return std::nullopt;
  return FromDocument(doc);
}

std::string AiInfoContainer::ToXml() const {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" << kRoot << ">\n  <aiInfo>\n";
  for (const AIInfoField& field : AIInfoFields()) {
    // A row must set one of its two member pointers, since a null decimal means whole is followed
    // unchecked. For maxTimeChangeDirection, decimal is null, so a value of 3 is written as the
    // integer 3.
    std::string value =
        field.decimal ? FormatDecimal(aiInfo.*field.decimal) : std::to_string(aiInfo.*field.whole);
    out << "    <" << field.name << ">" << value << "</" << field.name << ">\n";
  }
  out << "  </aiInfo>\n</" << kRoot << ">\n";
  return out.str();
}

// A failed write is logged here, and the caller gets only false.
bool AiInfoContainer::Save(const std::string& path) const {
  std::string error;
  if (!WriteFileWhole(path, ToXml(), error)) {
    Log::Error("AI tuning: " + error);
    return false;
  }
  return true;
}

}  // namespace sl
