// The computer's difficulty levels ("aiLevels" catalogue): multipliers on the opponents'
// tuning record and their guard chance. The spawner picks the level of a match; every AI
// that reads its tuning afterwards applies it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ai/ai_info.h"

namespace sl {

struct AiLevel {
  std::string name;
  float reactionDelay = 1;
  float skillUse = 1;
  float guardChance = 1;
  float reactionTime = 0;  // seconds before it answers what it sees (0: at once)
};

struct AiLevels {
  static constexpr char kCatalogue[] = "aiLevels";
  static constexpr char kRoot[] = "AiLevels";
  static constexpr int kNormal = 1;

  std::vector<AiLevel> levels;  // easy, normal, hard
  int risingEvery = 0;          // kills per step up in survival; 0 never rises

  // Empty, with error naming the file and the fault, when missing or malformed, when a level
  // lacks a name or holds a multiplier that is not a number above 0, or when there is none.
  static std::optional<AiLevels> Load(std::string& error);
  static std::optional<AiLevels> LoadFromText(const std::string& text, const std::string& file,
                                              std::string& error);

  // The level of a match: the stored one, raised one step per risingEvery kills when rising.
  int LevelFor(int stored, bool rising, int kills) const;

  // The level the next AIs apply (normal until a spawner sets one).
  static void SetActive(const AiLevel& level);
  static const AiLevel& Active();
};

// The record with the level applied: the pauses stretched, the skill chance scaled (at most 1).
AIInfo ApplyLevel(AIInfo info, const AiLevel& level);
float LevelGuardChance(float percentDefend, const AiLevel& level);

}  // namespace sl
