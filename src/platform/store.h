// The persistent store: 32-bit integers under string keys, kept in memory (the truth: reads
// see unflushed writes) and written to SQLite (WAL) in one transaction on Flush. Only the keys
// changed since the last flush are written, each folded into what the file holds by its merge
// rule, so two copies of the game on one folder never undo each other's progress.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace sl {

// Whether a flush waits for the disk. Off only for a throwaway folder (a headless match):
// nothing there must survive the machine stopping.
enum class StoreSync { Full, Off };

// How a flush folds this run's change of a key into what the file holds now (another copy of
// the game may have written the key since this run read it).
enum class MergeRule {
  Replace,  // this run's value wins: picks and settings
  Add,      // this run's change since it read the file is added, held in 32 bits: coins
  Max,      // the larger stays: a high score
  SetOnce,  // a value other than 0 in the file stays: unlocks, a bought product
};
// The rule of each key, registered by the layer that owns the keys; without one every key
// is Replace.
using MergeRuleOf = MergeRule (*)(const std::string& key);
void SetStoreMergeRules(MergeRuleOf rules);
// Told of each key whose value a flush or a reopen found changed by another copy of the game
// (after the store is consistent again, so it may read and write the store).
using StoreChangeListener = void (*)(const std::string& key);
void AddStoreChangeListener(StoreChangeListener listener);

// What became of a purchase.
enum class PurchaseResult { Bought, TooFewCoins, NotSaved };

class Store {
 public:
  // Opens (or creates) "<dir>/store.db". A file SQLite cannot read as a database (not a
  // database, malformed, failing its integrity check), with its -wal and -shm files, is
  // renamed aside (never deleted), a warning is logged, and a fresh store starts. Rows that
  // cannot be ours (a key that is not text, a value that is not a 32-bit integer) are left
  // out with a log line and a copy of the file beside it; tables and columns this version
  // does not know are left alone. Any other fault (busy, locked, read-only, full, I/O error,
  // cannot open) leaves the file in place: what can be read is read without writing, and
  // the store tries again now and then (RetryFailedFlush), folding this run's changes in by
  // their rules once it can write. Creates dir when missing.
  explicit Store(const std::string& dir, StoreSync sync = StoreSync::Full);
  ~Store();  // FlushBeforeLeaving, unless the last attempt failed and nothing changed since
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  void SetInt(const std::string& key, std::int32_t value);
  // Sets the key only while it is missing; a value the file holds at the next flush wins.
  void CreateInt(const std::string& key, std::int32_t value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();  // the map at once, the file at the next flush
  // Writes the changed keys, waiting at most a few milliseconds for another writer's lock;
  // false when they were not written (they stay pending for the next flush). Afterwards the
  // map holds what the file holds.
  bool Flush();
  // The same, waiting up to a second and a half; logs an error when progress could not be
  // saved. For leaving the game or going to the background.
  bool FlushBeforeLeaving();
  // After a flush that failed, or while the file cannot be written or read, tries again (the
  // main loop calls it about once a second).
  bool RetryFailedFlush();
  // In one transaction, with the other pending changes: when grantKey is 0 or missing in the
  // file, takes price from payKey if the file's balance covers it and sets grantKey to 1.
  // Nothing changes unless the file could be written.
  PurchaseResult Buy(const std::string& payKey, std::int32_t price, const std::string& grantKey);
  bool pending() const { return clearOnFlush_ || !changed_.empty(); }
  // False while this run cannot write the file.
  bool writable() const { return db_ != nullptr && !readOnly_; }
  // False while progress is not reaching the file: it cannot be written, or the last write
  // failed.
  bool saving() const { return writable() && !retryWanted_; }
  const std::map<std::string, std::int32_t>& values() const { return values_; }
  const std::string& path() const { return path_; }
  bool setAside() const { return setAside_; }  // the old file was corrupt and moved away
  // Where a copy of a file with rows left out was kept (empty: none).
  const std::string& copyAside() const { return copyAside_; }

 private:
  struct Change {
    std::optional<std::int32_t> value;  // none: deleted
    bool onlyIfMissing = false;
  };
  void Open();
  bool Reopen();
  // Writes the pending changes (and a purchase) in one transaction and re-reads the file;
  // with nothing to write only when reread is asked.
  bool Write(int waitMilliseconds, bool reread = false, const std::string* payKey = nullptr,
             std::int32_t price = 0, const std::string* grantKey = nullptr,
             PurchaseResult* bought = nullptr);
  void TakeFileValues(std::map<std::string, std::int32_t> file);
  void WarnOnce(const std::string& message);
  void NoteLeftOut(int count, const std::string& first, const std::string& copy);
  std::string dir_;
  std::string path_;
  StoreSync sync_;
  sqlite3* db_ = nullptr;
  std::map<std::string, std::int32_t> values_;
  // Each key's value as last read from or written to the file: the base of an Add.
  std::map<std::string, std::int32_t> base_;
  std::map<std::string, Change> changed_;
  std::string copyAside_;
  bool clearOnFlush_ = false;
  bool setAside_ = false;
  bool readOnly_ = false;
  bool retryWanted_ = false;
  bool warned_ = false;       // one log line per run of failures
  bool leaveFailed_ = false;  // the last FlushBeforeLeaving failed and nothing changed since
};

// Called after every write that reached the file (a browser copies the file to its lasting
// storage then); one listener, an empty one removes it.
void SetStoreWrittenListener(std::function<void()> listener);

// The user's data folder: $XDG_DATA_HOME/strikeline, else ~/.local/share/strikeline.
std::string DefaultDataDir();

}  // namespace sl
