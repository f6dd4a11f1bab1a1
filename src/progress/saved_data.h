// Every persistent key of the game, its default and whether its writer flushes, and the
// few calls that read and write them on the engine's store.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/store.h"

namespace sl {

namespace savedkey {
inline constexpr char kCoin[] = "coin";
inline constexpr char kSecondCoin[] = "Coin";
inline constexpr char kHiScore[] = "HiScore";
inline constexpr char kRemoveAds[] = "RemoveAds";
inline constexpr char kIsTraining[] = "IsTraining";
inline constexpr char kMode[] = "mode";
inline constexpr char kPlayerIndex[] = "playerIndex";
inline constexpr char kEnemyIndex[] = "enemyIndex";
inline constexpr char kStage[] = "stage";
inline constexpr char kCurrentPlayer[] = "currentPlayer";
inline constexpr char kCurrentCharacter[] = "CurrentCharacter";
inline constexpr char kSound[] = "sound";
inline constexpr char kMusic[] = "music";
// The on-screen controls: 0 follow the way the game is played, 1 always shown, 2 hidden.
inline constexpr char kTouchControls[] = "touchControls";
// Whether the last input was a touch (1) or keys and gamepads (0), for the next battle.
inline constexpr char kPlayedByTouch[] = "playedByTouch";
inline constexpr char kAiLevel[] = "aiLevel";    // 0 easy (the default), 1 normal, 2 hard
inline constexpr char kAiRising[] = "aiRising";  // survival raises the level as kills mount
inline constexpr char kTutorialOffered[] = "TutorialOffered";  // the first-start offer was made

std::string UnlockedChar(int charIndex);    // "0", "1", ...
std::string TeamPick(int position);         // "char0" ... "char3"
std::string TeamScreenPick(int slot);       // "char1Index" ... "char4Index"
std::string UnlockedLevel(int levelIndex);  // "level0", "level1", ...
}  // namespace savedkey

// One row of the key table; a family row ("<n>", "char<n>", ...) stands for its numbered keys.
struct SavedKeyRule {
  std::string pattern;
  std::int32_t defaultValue = 0;
  bool flushedOnWrite = true;
  // How a flush folds this run's change into what another copy of the game wrote meanwhile.
  MergeRule merge = MergeRule::Replace;
};
const std::vector<SavedKeyRule>& SavedKeyTable();
// The rule of a concrete key; keys outside the table read 0 and are flushed.
SavedKeyRule SavedRuleOf(const std::string& key);

// The engine's store, or null when none is set (reads then give defaults, writes are lost).
Store* SavedStore();
std::int32_t ReadSaved(const std::string& key);  // the tabled default while missing
bool HasSaved(const std::string& key);
// Sets the key and flushes unless the key's rule says its writer does not.
void WriteSaved(const std::string& key, std::int32_t value);
// Sets the key only while it is missing ("created with 0"), flushing per the key's rule.
void CreateSaved(const std::string& key, std::int32_t value);
void FlushSaved();
// Takes price from payKey and sets grantKey to 1 in one write, only when the stored balance
// covers it; a grant already stored costs nothing.
PurchaseResult BuySaved(const std::string& payKey, std::int32_t price, const std::string& grantKey);
// Clears every key at once and on disk, leaving a fresh install's state (the free fighters
// unlocked).
void EraseSaved();

// Coin and counter arithmetic: done wide, then held inside the 32-bit range.
std::int32_t ClampToInt32(std::int64_t value);
std::int32_t AddClamped(std::int32_t balance, std::int64_t change);

}  // namespace sl
