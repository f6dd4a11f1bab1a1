// The persistent store: 32-bit integers under string keys, kept in memory (the truth: reads
// see unflushed writes) and written to SQLite (WAL) in one transaction on Flush. Only the keys
// changed since the last flush are written, so another writer's keys are never put back.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace sl {

// Whether a flush waits for the disk. Off only for a throwaway folder (a headless match):
// nothing there must survive the machine stopping.
enum class StoreSync { Full, Off };

class Store {
 public:
  // Opens (or creates) "<dir>/store.db". A damaged file (not a database, malformed, failing
  // its integrity check), with its -wal and -shm files, is renamed aside (never deleted), a
  // warning is logged, and a fresh store starts. Any other fault (busy, locked, read-only,
  // full, I/O error, cannot open) leaves the file in place and keeps what was read; nothing
  // is written in this run, and the log says so once. Creates dir when missing.
  explicit Store(const std::string& dir, StoreSync sync = StoreSync::Full);
  ~Store();  // FlushBeforeLeaving
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  void SetInt(const std::string& key, std::int32_t value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();  // the map at once, the file at the next flush
  // Writes the changed keys, waiting at most a few milliseconds for another writer's lock;
  // false when they were not written (they stay pending for the next flush).
  bool Flush();
  // The same, waiting up to a second and a half; logs an error when progress could not be
  // saved. For leaving the game or going to the background.
  bool FlushBeforeLeaving();
  // Flushes again after a flush that failed (the main loop calls it now and then).
  bool RetryFailedFlush();
  bool pending() const { return clearOnFlush_ || !changed_.empty(); }
  // False when this run writes nothing: the file could not be read in full or not written.
  bool writable() const { return db_ != nullptr && !readOnly_; }
  const std::map<std::string, std::int32_t>& values() const { return values_; }
  const std::string& path() const { return path_; }
  bool setAside() const { return setAside_; }  // the old file was corrupt and moved away

 private:
  void OpenOrRecover();
  bool Write(int waitMilliseconds);
  std::string path_;
  StoreSync sync_;
  sqlite3* db_ = nullptr;
  std::map<std::string, std::int32_t> values_;
  // Keys set or deleted (no value) since the last flush.
  std::map<std::string, std::optional<std::int32_t>> changed_;
  bool clearOnFlush_ = false;
  bool setAside_ = false;
  bool readOnly_ = false;
  bool retryWanted_ = false;
  bool warnedWrite_ = false;  // one log line per run of failed writes
};

// Called after every write that reached the file (a browser copies the file to its lasting
// storage then); one listener, an empty one removes it.
void SetStoreWrittenListener(std::function<void()> listener);

// The user's data folder: $XDG_DATA_HOME/strikeline, else ~/.local/share/strikeline.
std::string DefaultDataDir();

}  // namespace sl
