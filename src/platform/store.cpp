#include "platform/store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace sl {
namespace {

std::function<void()>& WrittenListener() {
  static std::function<void()> listener;
  return listener;
}

// Waits for another writer's lock: short at start-up, a few milliseconds on the main loop,
// longer only when the game is being left.
constexpr int kOpenWaitMs = 250;
constexpr int kFrameWaitMs = 4;
constexpr int kLeaveWaitMs = 1500;

// Why an open failed decides what happens to the file: a damaged one is set aside, a busy or
// unwritable one is left alone (the game then runs on the in-memory map only).
enum class OpenFault { None, Damaged, Unavailable };

struct OpenResult {
  OpenFault fault = OpenFault::None;
  std::string what;
};

OpenResult Damaged(std::string what) { return {OpenFault::Damaged, std::move(what)}; }

OpenResult FromCode(sqlite3* db, int rc, const std::string& doing) {
  std::string what = doing + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  switch (rc & 0xff) {
    // The file itself is at fault: what it holds cannot be our store.
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_SCHEMA:
    case SQLITE_TOOBIG:
    case SQLITE_CONSTRAINT:
      return Damaged(what);
    // Everything else (busy, locked, read-only, full, I/O error, cannot open, out of memory,
    // permission) may pass, and an intact store must never be moved away for it.
    default:
      return {OpenFault::Unavailable, what};
  }
}

bool Exec(sqlite3* db, const char* sql, int& rc) {
  rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK;
}

// A statement that finalizes itself on every path.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? reinterpret_cast<const char*>(text) : "";
}

OpenResult CheckIntegrity(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.ok()) return FromCode(db, check.rc(), "integrity check");
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return FromCode(db, rc, "integrity check");
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict == "ok") return {};
  // The verdict may span lines; the first is enough for a one-line warning.
  return Damaged("integrity check: " + verdict.substr(0, verdict.find('\n')));
}

// The file holds either nothing yet or exactly our table; anything else is not our store.
OpenResult CheckSchema(sqlite3* db, bool& hasTable) {
  hasTable = false;
  Statement tables(db, "SELECT name FROM sqlite_schema WHERE type = 'table'");
  if (!tables.ok()) return FromCode(db, tables.rc(), "reading the schema");
  int rc;
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
    std::string name = ColumnText(tables.get(), 0);
    if (name != "store") return Damaged("unexpected table \"" + name + "\"");
    hasTable = true;
  }
  if (rc != SQLITE_DONE) return FromCode(db, rc, "reading the schema");
  if (!hasTable) return {};

  Statement columns(db, "PRAGMA table_info(store)");
  if (!columns.ok()) return FromCode(db, columns.rc(), "reading the schema");
  std::string shape;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    shape += ColumnText(columns.get(), 1) + " " + ColumnText(columns.get(), 2) + " " +
             std::to_string(sqlite3_column_int(columns.get(), 5)) + ";";
  }
  if (rc != SQLITE_DONE) return FromCode(db, rc, "reading the schema");
  if (shape != "key TEXT 1;value INTEGER 0;") return Damaged("table \"store\" has a wrong shape");
  return {};
}

OpenResult LoadValues(sqlite3* db, std::map<std::string, std::int32_t>& values) {
  Statement rows(db, "SELECT key, value FROM store");
  if (!rows.ok()) return FromCode(db, rows.rc(), "reading values");
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT ||
        sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) {
      return Damaged("a row is not a text key with an integer value");
    }
    sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
    std::string key = ColumnText(rows.get(), 0);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return Damaged("value of \"" + key + "\" is not a 32-bit integer");
    }
    values[key] = static_cast<std::int32_t>(value);
  }
  if (rc != SQLITE_DONE) return FromCode(db, rc, "reading values");
  return {};
}

// Looks at the header before SQLite does: opening a foreign file next to a -wal would already
// rewrite its -shm, and the files set aside should be the files as they were found.
OpenResult CheckHeader(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return {OpenFault::Unavailable, "cannot read the file size: " + ec.message()};
  if (size == 0) return {};
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  if (size < sizeof(kMagic)) return Damaged("not a database file");
  char header[sizeof(kMagic)] = {};
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be read may be intact: only bytes read and found wrong are damage.
  if (!in) return {OpenFault::Unavailable, "cannot be read"};
  in.read(header, sizeof(header));
  if (in.gcount() != static_cast<std::streamsize>(sizeof(header)))
    return {OpenFault::Unavailable, "cannot read the header"};
  if (std::memcmp(header, kMagic, sizeof(header)) != 0) return Damaged("not a database file");
  return {};
}

OpenResult OpenAndLoad(const std::string& path, StoreSync sync, sqlite3*& db,
                       std::map<std::string, std::int32_t>& values) {
  if (OpenResult header = CheckHeader(path); header.fault != OpenFault::None) return header;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return FromCode(db, rc, "opening");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenWaitMs);
  // Until the file is known good, closing must not fold a stray -wal into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Read-only checks first, so that a file set aside is the file as it was found.
  OpenResult result = CheckIntegrity(db);
  bool hasTable = false;
  if (result.fault == OpenFault::None) result = CheckSchema(db, hasTable);
  if (result.fault == OpenFault::None && hasTable) result = LoadValues(db, values);
  if (result.fault != OpenFault::None) return result;

  // WAL with full sync: a committed flush survives the process being killed at any moment.
  Statement mode(db, "PRAGMA journal_mode = WAL");
  if (!mode.ok()) return FromCode(db, mode.rc(), "switching to WAL");
  rc = sqlite3_step(mode.get());
  if (rc != SQLITE_ROW) return FromCode(db, rc, "switching to WAL");
  if (ColumnText(mode.get(), 0) != "wal") return {OpenFault::Unavailable, "WAL mode refused"};
  const char* syncMode =
      sync == StoreSync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF";
  if (!Exec(db, syncMode, rc)) return FromCode(db, rc, "setting sync");
  if (!hasTable &&
      !Exec(db, "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", rc)) {
    return FromCode(db, rc, "creating the table");
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {};
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Moves the store and its -wal and -shm files to the first free "<path>.corrupt-N".
bool SetAside(const std::string& path, std::string& movedTo, std::string& error) {
  const char* suffixes[] = {"", "-wal", "-shm"};
  for (int n = 1;; ++n) {
    std::string target = path + ".corrupt-" + std::to_string(n);
    bool taken = false;
    for (const char* suffix : suffixes) taken = taken || Exists(target + suffix);
    if (taken) continue;
    for (const char* suffix : suffixes) {
      if (!Exists(path + suffix)) continue;
      std::error_code ec;
      fs::rename(path + suffix, target + suffix, ec);
      if (ec) {
        error = "cannot move " + path + suffix + " aside: " + ec.message();
        return false;
      }
    }
    movedTo = target;
    return true;
  }
}

void Close(sqlite3*& db) {
  sqlite3_close_v2(db);
  db = nullptr;
}

}  // namespace

Store::Store(const std::string& dir, StoreSync sync)
    : path_((fs::path(dir) / "store.db").string()), sync_(sync) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    readOnly_ = true;
    Log::Error("store: cannot create folder " + dir + ": " + ec.message() +
               "; progress will not be saved");
    return;
  }
  OpenOrRecover();
}

Store::~Store() {
  FlushBeforeLeaving();
  if (db_) Close(db_);
}

void Store::OpenOrRecover() {
  OpenResult result = OpenAndLoad(path_, sync_, db_, values_);
  if (result.fault == OpenFault::None) return;
  Close(db_);
  // Nothing on disk to set aside: the folder itself is at fault.
  if (result.fault == OpenFault::Unavailable || !Exists(path_)) {
    // Keep what was read, so the menus show the player's progress; a store not read in full
    // is never written, or this run's defaults would overwrite what is stored.
    readOnly_ = true;
    Log::Error("store: " + path_ + ": " + result.what +
               "; the file is left as it is and progress will not be saved in this run");
    return;
  }

  values_.clear();
  std::string movedTo, error;
  if (!SetAside(path_, movedTo, error)) {
    readOnly_ = true;
    Log::Error("store: " + path_ + " is unreadable (" + result.what + ") and " + error +
               "; progress will not be saved");
    return;
  }
  setAside_ = true;
  Log::Warn("store: " + path_ + " is unreadable (" + result.what + "); moved to " + movedTo +
            " and starting a fresh store");

  result = OpenAndLoad(path_, sync_, db_, values_);
  if (result.fault != OpenFault::None) {
    Close(db_);
    values_.clear();
    readOnly_ = true;
    Log::Error("store: cannot create a fresh " + path_ + ": " + result.what +
               "; progress will not be saved");
  }
}

std::int32_t Store::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Store::SetInt(const std::string& key, std::int32_t value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second == value) return;
  it->second = value;
  changed_[key] = value;
}

bool Store::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Store::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  changed_[key] = std::nullopt;
}

void Store::DeleteAll() {
  values_.clear();
  changed_.clear();
  clearOnFlush_ = true;
}

bool Store::Flush() { return Write(kFrameWaitMs); }

bool Store::FlushBeforeLeaving() {
  if (Write(kLeaveWaitMs)) return true;
  Log::Error("store: " + path_ + ": progress could not be saved");
  return false;
}

bool Store::RetryFailedFlush() { return !retryWanted_ || Flush(); }

bool Store::Write(int waitMilliseconds) {
  if (!pending()) return true;
  if (!writable()) return false;  // said once, when the store was opened
  sqlite3_busy_timeout(db_, waitMilliseconds);
  auto fail = [this](const std::string& doing) {
    std::string what = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    retryWanted_ = true;
    if (!warnedWrite_) {
      warnedWrite_ = true;
      Log::Error("store: " + path_ + ": " + doing + ": " + what +
                 "; the changes are kept and written later");
    }
    return false;
  };

  int rc;
  if (!Exec(db_, "BEGIN IMMEDIATE", rc)) return fail("starting the write");
  if (clearOnFlush_ && !Exec(db_, "DELETE FROM store", rc)) return fail("clearing");
  {
    Statement upsert(db_, "INSERT OR REPLACE INTO store (key, value) VALUES (?1, ?2)");
    Statement erase(db_, "DELETE FROM store WHERE key = ?1");
    if (!upsert.ok() || !erase.ok()) return fail("writing");
    for (const auto& [key, value] : changed_) {
      sqlite3_stmt* step = value ? upsert.get() : erase.get();
      sqlite3_bind_text(step, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (value) sqlite3_bind_int(step, 2, *value);
      if (sqlite3_step(step) != SQLITE_DONE) return fail("writing");
      sqlite3_reset(step);
    }
  }
  if (!Exec(db_, "COMMIT", rc)) return fail("committing");
  clearOnFlush_ = false;
  changed_.clear();
  retryWanted_ = false;
  warnedWrite_ = false;
  if (WrittenListener()) WrittenListener()();
  return true;
}

void SetStoreWrittenListener(std::function<void()> listener) {
  WrittenListener() = std::move(listener);
}

std::string DefaultDataDir() {
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "strikeline").string();
  const char* home = std::getenv("HOME");
  std::error_code ec;
  fs::path base = (home && home[0]) ? fs::path(home) : fs::current_path(ec);
  return (base / ".local" / "share" / "strikeline").string();
}

}  // namespace sl
