// The skill cooldowns, catalogue "skillinfo": seconds per slot, the player's side's three
// slots first, then the opponents' three.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sl {

struct SkillStatusInfo {
  static constexpr char kCatalogue[] = "skillinfo";
  static constexpr char kRoot[] = "SkillInfo";
  static constexpr int kCooldownCount = 6;
  static constexpr int kPlayerOffset = 0;
  static constexpr int kEnemyOffset = 3;

  std::vector<float> skillCooldown;
  // Seconds left on each slot when a match begins (attribute "start"; the full cooldown
  // when left out), one per entry of skillCooldown.
  std::vector<float> startCooldown;

  // Reads the resource afresh. Empty when it is missing, not well-formed or has another
  // root; error then says which.
  static std::optional<SkillStatusInfo> Load(const std::string& path);
  static std::optional<SkillStatusInfo> Load(const std::string& path, std::string& error);
  static std::optional<SkillStatusInfo> LoadFromText(const std::string& text, std::string& error);
};

}  // namespace sl
