// The persistent store: 32-bit integers under string keys, kept in memory (the truth: reads
// see unflushed writes) and written to SQLite (WAL) in one transaction on Flush.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

struct sqlite3;

namespace sl {

// Whether a flush waits for the disk. Off only for a throwaway folder (a headless match):
// nothing there must survive the machine stopping.
enum class StoreSync { Full, Off };

class Store {
 public:
  // Opens (or creates) "<dir>/store.db". A corrupt or unreadable file, with its -wal and
  // -shm files, is renamed aside (never deleted), a warning is logged, and a fresh store
  // starts. Creates dir when missing.
  explicit Store(const std::string& dir, StoreSync sync = StoreSync::Full);
  ~Store();  // flushes
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  void SetInt(const std::string& key, std::int32_t value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();  // the map at once, the file at the next flush
  bool Flush();      // false (with a logged error) when the write failed
  const std::map<std::string, std::int32_t>& values() const { return values_; }
  const std::string& path() const { return path_; }
  bool setAside() const { return setAside_; }  // the old file was corrupt and moved away

 private:
  void OpenOrRecover();
  std::string path_;
  StoreSync sync_;
  sqlite3* db_ = nullptr;
  std::map<std::string, std::int32_t> values_;
  std::set<std::string> deleted_;  // keys to remove from the file at the next flush
  bool clearOnFlush_ = false;
  bool dirty_ = false;
  bool setAside_ = false;
};

// The user's data folder: $XDG_DATA_HOME/strikeline, else ~/.local/share/strikeline.
std::string DefaultDataDir();

}  // namespace sl
