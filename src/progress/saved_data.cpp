#include "progress/saved_data.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"
#include "progress/data_script.h"

namespace sl {

namespace savedkey {
// The key is the bare number, so "7" is the mark of fighter 7. The table's "<n>" row covers these
// keys.
std::string UnlockedChar(int charIndex) { return std::to_string(charIndex); }
std::string TeamPick(int position) { return "char" + std::to_string(position); }
std::string TeamScreenPick(int slot) { return "char" + std::to_string(slot) + "Index"; }
std::string UnlockedLevel(int levelIndex) { return "level" + std::to_string(levelIndex); }
}  // namespace savedkey

namespace {

constexpr char kDigits[] = "<n>";

// Matches "prefix<n>suffix" where <n> is one or more decimal digits.
bool MatchesFamily(const std::string& pattern, const std::string& key) {
  // For "char<n>Index" the prefix is "char" and the suffix "Index", and the key "char1Index"
  // leaves "1" to be tested. The same key fails "char<n>", because "1Index" is not all digits, so
  // the order of those two rows does not matter.
  std::size_t at = pattern.find(kDigits);
  if (at == std::string::npos) return pattern == key;
  std::string prefix = pattern.substr(0, at);
  std::string suffix = pattern.substr(at + sizeof(kDigits) - 1);
  // At least one character must remain for the number. This also stops prefix and suffix from
  // overlapping in a short key and keeps first before last.
  if (key.size() <= prefix.size() + suffix.size()) return false;
  if (!key.starts_with(prefix) || !key.ends_with(suffix)) return false;
  auto first = key.begin() + static_cast<std::ptrdiff_t>(prefix.size());
  auto last = key.end() - static_cast<std::ptrdiff_t>(suffix.size());
  return std::all_of(first, last,
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Never reset, so the warning appears once per process however many writes are lost.
bool g_warnedNoStore = false;

// Every store of the game folds changes by the key table's rules.
const bool g_rulesRegistered = [] {
  SetStoreMergeRules([](const std::string& key) { return SavedRuleOf(key).merge; });
  return true;
}();

Store* StoreOrWarn() {
  Store* store = SavedStore();
  if (!store && !g_warnedNoStore) {
    g_warnedNoStore = true;
    Log::Warn("saved data: no store is open; progress will not be kept");
  }
  return store;
}

}  // namespace

const std::vector<SavedKeyRule>& SavedKeyTable() {
  // "sound" and "music" are created with 1 by the sound managers before anything reads them.
  // Earned coins add up across copies of the game; an unlock or a purchase, once stored, stays.
  using enum MergeRule;
  static const std::vector<SavedKeyRule> table = {
      {savedkey::kCoin, 0, true, Add},
      {savedkey::kSecondCoin, 0, true, Add},
      {savedkey::kHiScore, 0, true, Max},
      {savedkey::kRemoveAds, 0, true, SetOnce},
      {"<n>", 0, true, SetOnce},
      {savedkey::kIsTraining, 0, true, Replace},
      {savedkey::kMode, 0, true, Replace},
      {savedkey::kPlayerIndex, 0, true, Replace},
      {savedkey::kEnemyIndex, 0, true, Replace},
      {"char<n>Index", 0, false, Replace},
      {"char<n>", 0, true, Replace},
      {savedkey::kStage, 0, true, Replace},
      {savedkey::kCurrentPlayer, 0, true, Replace},
      {savedkey::kCurrentCharacter, 0, false, Replace},
      {"level<n>", 0, true, SetOnce},
      {savedkey::kSound, 1, true, Replace},
      {savedkey::kMusic, 1, true, Replace},
      {savedkey::kTouchControls, 0, true, Replace},
      {savedkey::kPlayedByTouch, 1, true, Replace},
      {savedkey::kAiLevel, 0, true, Replace},  // a fresh install plays easy
      {savedkey::kAiRising, 0, true, Replace},
      {savedkey::kTutorialOffered, 0, true, SetOnce},
  };
  return table;
}

SavedKeyRule SavedRuleOf(const std::string& key) {
  for (const SavedKeyRule& rule : SavedKeyTable())
    if (MatchesFamily(rule.pattern, key))
      return {key, rule.defaultValue, rule.flushedOnWrite, rule.merge};
  return {key, 0, true, MergeRule::Replace};
}

// Asks HasCurrent first, so saved data can be read while no engine exists.
Store* SavedStore() { return Engine::HasCurrent() ? Engine::Current().store() : nullptr; }

std::int32_t ReadSaved(const std::string& key) {
  std::int32_t fallback = SavedRuleOf(key).defaultValue;
  Store* store = SavedStore();
  return store ? store->GetInt(key, fallback) : fallback;
}

bool HasSaved(const std::string& key) {
  Store* store = SavedStore();
  return store && store->HasKey(key);
}

void WriteSaved(const std::string& key, std::int32_t value) {
  Store* store = StoreOrWarn();
  if (!store) return;
  store->SetInt(key, value);
  if (SavedRuleOf(key).flushedOnWrite) store->Flush();
}

void CreateSaved(const std::string& key, std::int32_t value) {
  if (HasSaved(key)) return;
  Store* store = StoreOrWarn();
  if (!store) return;
  // A store not read yet may hold the key: what it holds wins over this default.
  store->CreateInt(key, value);
  if (SavedRuleOf(key).flushedOnWrite) store->Flush();
}

void FlushSaved() {
  if (Store* store = StoreOrWarn()) store->Flush();
}

PurchaseResult BuySaved(const std::string& payKey, std::int32_t price,
                        const std::string& grantKey) {
  Store* store = StoreOrWarn();
  return store ? store->Buy(payKey, price, grantKey) : PurchaseResult::NotSaved;
}

void EraseSaved() {
  Store* store = StoreOrWarn();
  if (!store) return;
  store->DeleteAll();
  // What is left is a fresh install: the free fighters are the player's again at once.
  for (int i = 0; i < DataScript::kStartUnlockedChars; ++i)
    store->SetInt(savedkey::UnlockedChar(i), 1);
  store->Flush();
}

std::int32_t ClampToInt32(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(value, lo, hi));
}

// The sum is formed in 64 bits and clamped afterwards: 2147483600 plus 100 gives 2147483647
// instead of wrapping to a negative balance.
std::int32_t AddClamped(std::int32_t balance, std::int64_t change) {
  // A change beyond ±2^62 cannot come from a 32-bit caller; hold it there so the sum stays exact.
  constexpr std::int64_t limit = std::int64_t{1} << 62;
  return ClampToInt32(std::int64_t{balance} + std::clamp(change, -limit, limit));
}

}  // namespace sl
