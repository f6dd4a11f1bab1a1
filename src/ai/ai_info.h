// The opponents' shared tuning record and its catalogue wrapper, read from "characterInfo"
// (solo and survival) or "characterInfo_Team" (team matches).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sl {

struct AIInfo {
  float atkViewLength = 0;
  float idleCooldown = 0;
  float delaySwitchDirectionAttack = 0;
  float delayChangeBehaviourAfterRunaway = 0;
  float delaySwitchDirectionSkill = 0;
  float timeAfterSkill = 0;
  int maxTimeChangeDirection = 0;
  float dangerDistance = 0;
  float percentJump = 0;
  float minX = 0;
  float maxX = 0;
  float jumpbackDistance = 0;
  float percentUseSKillIfAvailable = 0;
  float minDangerDistance = 0;
  float maxDangerDistance = 0;
  float chargeSpeed = 0;
  float enemyChargeSpeed = 0;

  bool operator==(const AIInfo&) const = default;
};

// One field of AIInfo as the catalogue names it; exactly one member pointer is set.
struct AIInfoField {
  const char* name;
  float AIInfo::*decimal = nullptr;
  int AIInfo::*whole = nullptr;
  float lo = 0, hi = 0;  // what an opponent can play with (seconds, metres, chances of 0 to 1)
};
const std::vector<AIInfoField>& AIInfoFields();  // in declaration order

struct AiInfoContainer {
  static constexpr char kSoloCatalogue[] = "characterInfo";
  static constexpr char kTeamCatalogue[] = "characterInfo_Team";
  static constexpr char kRoot[] = "CharacterInfo";

  AIInfo aiInfo;

  // Reads the resource afresh. Empty when it is missing, not well-formed or has another
  // root; error then says which. An absent field reads 0.
  static std::optional<AiInfoContainer> Load(const std::string& path);
  static std::optional<AiInfoContainer> Load(const std::string& path, std::string& error);
  static std::optional<AiInfoContainer> LoadFromText(const std::string& text);
  static std::optional<AiInfoContainer> LoadFromText(const std::string& text, std::string& error);
  // The catalogue for a kind of match.
  static const char* CatalogueFor(bool teamMatch) {
    return teamMatch ? kTeamCatalogue : kSoloCatalogue;
  }

  // Writes every field to the file at path, creating or replacing it; false (logged) when
  // the file cannot be written.
  bool Save(const std::string& path) const;
  std::string ToXml() const;
};

}  // namespace sl
