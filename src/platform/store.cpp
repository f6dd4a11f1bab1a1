#include "platform/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace sl {
namespace {

std::function<void()>& WrittenListener() {
  static std::function<void()> listener;
  return listener;
}

// Waits for another writer's lock: short at start-up and for a purchase, a few milliseconds
// on the main loop, longer only when the game is being left.
constexpr int kOpenWaitMs = 250;
constexpr int kFrameWaitMs = 4;
constexpr int kLeaveWaitMs = 1500;

MergeRuleOf g_rules = nullptr;

std::vector<StoreChangeListener>& Listeners() {
  static std::vector<StoreChangeListener> listeners;
  return listeners;
}

MergeRule RuleOf(const std::string& key) { return g_rules ? g_rules(key) : MergeRule::Replace; }

// Why an open failed decides what happens to the file: one SQLite cannot read is set aside,
// anything else is left alone (the game then reads what it can and writes nothing).
enum class OpenFault { None, Damaged, Unavailable };

// A default-made result means success, which is why the checks return {} when they pass.
struct OpenResult {
  OpenFault fault = OpenFault::None;
  std::string what;
};

OpenResult Damaged(std::string what) { return {OpenFault::Damaged, std::move(what)}; }
OpenResult Unavailable(std::string what) { return {OpenFault::Unavailable, std::move(what)}; }

OpenResult FromCode(sqlite3* db, int rc, const std::string& doing) {
  std::string what = doing + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  switch (rc & 0xff) {
    // Only SQLite's own verdict that the bytes are not a sound database is damage.
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Damaged(what);
    // Everything else (busy, locked, a schema change under way, read-only, full, I/O error,
    // cannot open, out of memory, permission, an SQL error) may pass, and an intact store
    // must never be moved away for it.
    default:
      return Unavailable(what);
  }
}

// rc goes back to the caller so that a failure can be passed on to FromCode.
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
  void BindKey(int at, const std::string& key) {
    sqlite3_bind_text(stmt_, at, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }
  // Steps to the end, rows and all; the statement is ready for its next binding after.
  bool Run() {
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt_);
    return rc == SQLITE_DONE;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  // SQLite returns null for an SQL NULL, from which a std::string must not be built. The copy is
  // needed too: the pointer dies with the next step.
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

// SQLite's affinity of a declared column type.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity AffinityOf(std::string type) {
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto has = [&type](const char* part) { return type.find(part) != std::string::npos; };
  if (has("INT")) return Affinity::Integer;
  if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
  if (has("BLOB") || type.empty()) return Affinity::Blob;
  if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
  return Affinity::Numeric;
}

// What the file's "store" table allows. Other tables (a later version's) are left alone.
struct Shape {
  bool hasTable = false;
  bool readable = false;   // it has the key and value columns
  std::string unwritable;  // why this version cannot write it; empty when it can
};

OpenResult ReadShape(sqlite3* db, Shape& shape) {
  shape = {};
  Statement tables(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'store'");
  if (!tables.ok()) return FromCode(db, tables.rc(), "reading the schema");
  int rc = sqlite3_step(tables.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return FromCode(db, rc, "reading the schema");
  shape.hasTable = rc == SQLITE_ROW;
  if (!shape.hasTable) return {};

  Statement columns(db, "PRAGMA table_info(store)");
  if (!columns.ok()) return FromCode(db, columns.rc(), "reading the schema");
  bool key = false, value = false, keyIsTheKey = false;
  int keyParts = 0;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const std::string name = ColumnText(columns.get(), 1);
    const Affinity affinity = AffinityOf(ColumnText(columns.get(), 2));
    const bool notNull = sqlite3_column_int(columns.get(), 3) != 0;
    const bool hasDefault = sqlite3_column_type(columns.get(), 4) != SQLITE_NULL;
    const int keyPart = sqlite3_column_int(columns.get(), 5);
    if (keyPart > 0) ++keyParts;
    if (name == "key") {
      key = true;
      keyIsTheKey = keyPart == 1;
      if (affinity != Affinity::Text && affinity != Affinity::Blob)
        shape.unwritable = "its keys would not stay text";
    } else if (name == "value") {
      value = true;
      if (affinity == Affinity::Text || affinity == Affinity::Real)
        shape.unwritable = "its values would not stay whole numbers";
    } else if (notNull && !hasDefault) {
      shape.unwritable = "column \"" + name + "\" needs a value this version does not know";
    }
  }
  if (rc != SQLITE_DONE) return FromCode(db, rc, "reading the schema");
  shape.readable = key && value;
  if (!shape.readable)
    shape.unwritable = "it has no key and value columns";
  else if (!keyIsTheKey || keyParts != 1)
    shape.unwritable = "its key column is not its primary key";
  return {};
}

// A row holds our data when its key is text and its value a 32-bit integer.
constexpr char kGoodRow[] =
    "typeof(key) = 'text' AND typeof(value) = 'integer' AND "
    "value BETWEEN -2147483648 AND 2147483647";

struct LeftOut {
  int count = 0;
  std::string first;  // the first one, described for the log
};

OpenResult LoadValues(sqlite3* db, std::map<std::string, std::int32_t>& values, LeftOut& out) {
  values.clear();
  out = {};
  Statement rows(db, "SELECT key, value FROM store");
  if (!rows.ok()) return FromCode(db, rows.rc(), "reading values");
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const bool textKey = sqlite3_column_type(rows.get(), 0) == SQLITE_TEXT;
    const std::string key = ColumnText(rows.get(), 0);
    const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
    std::string fault;
    if (!textKey)
      fault = "a row whose key is not text";
    else if (sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER)
      fault = "the value of \"" + key + "\" is not a whole number";
    else if (value < std::numeric_limits<std::int32_t>::min() ||
             value > std::numeric_limits<std::int32_t>::max())
      fault = "the value of \"" + key + "\" is not a 32-bit integer";
    if (!fault.empty()) {
      if (out.count++ == 0) out.first = fault;
      continue;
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
  const fs::file_status status = fs::status(path, ec);
  // A FIFO or a device in the file's place is no store; SQLite is not to open it.
  if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status))
    return {OpenFault::Unavailable, "is not a plain file"};
  if (!fs::is_regular_file(status)) return {};
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return Unavailable("cannot read the file size: " + ec.message());
  if (size == 0) return {};
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  if (size < sizeof(kMagic)) return Damaged("not a database file");
  char header[sizeof(kMagic)] = {};
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be read may be intact: only bytes read and found wrong are damage.
  if (!in) return Unavailable("cannot be read");
  in.read(header, sizeof(header));
  if (in.gcount() != static_cast<std::streamsize>(sizeof(header)))
    return Unavailable("cannot read the header");
  if (std::memcmp(header, kMagic, sizeof(header)) != 0) return Damaged("not a database file");
  return {};
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  // Does not follow links, so a dangling link still counts as present. A failed query counts as
  // absent.
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The first "<path>.corrupt-N" free for the store and its -wal and -shm files.
std::string FreeAsideName(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string target = path + ".corrupt-" + std::to_string(n);
    if (!Exists(target) && !Exists(target + "-wal") && !Exists(target + "-shm")) return target;
  }
}

// A copy of the whole database (rows left out included) beside the store: written under a
// temporary name, synced, then renamed, so a copy that exists is whole.
bool CopyAside(sqlite3* db, const std::string& path, std::string& copy, std::string& error) {
  const std::string temp = path + ".copy-" + std::to_string(getpid());
  std::error_code ec;
  if (Exists(temp)) fs::remove(temp, ec);
  Statement vacuum(db, "VACUUM INTO ?1");
  if (!vacuum.ok()) {
    error = sqlite3_errmsg(db);
    return false;
  }
  vacuum.BindKey(1, temp);
  if (!vacuum.Run()) {
    error = sqlite3_errmsg(db);
    fs::remove(temp, ec);
    return false;
  }
  const int fd = open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  if (!synced) {
    error = "cannot sync the copy";
    fs::remove(temp, ec);
    return false;
  }
  copy = FreeAsideName(path);
  fs::rename(temp, copy, ec);
  if (ec) {
    error = ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

struct Loaded {
  std::map<std::string, std::int32_t> values;
  LeftOut leftOut;
  std::string copy;  // where a file with rows left out was copied
};

OpenResult OpenAndLoad(const std::string& path, StoreSync sync, int waitMs, sqlite3*& db,
                       Loaded& loaded) {
  if (OpenResult header = CheckHeader(path); header.fault != OpenFault::None) return header;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return FromCode(db, rc, "opening");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, waitMs);
  // Until the file is known good, closing must not fold a stray -wal into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Read-only checks first, so that a file set aside is the file as it was found.
  OpenResult result = CheckIntegrity(db);
  Shape shape;
  if (result.fault == OpenFault::None) result = ReadShape(db, shape);
  if (result.fault == OpenFault::None && shape.readable)
    result = LoadValues(db, loaded.values, loaded.leftOut);
  if (result.fault != OpenFault::None) return result;
  if (!shape.unwritable.empty() && shape.hasTable)
    return Unavailable("the table \"store\" cannot be written by this version: " +
                       shape.unwritable);
  if (sqlite3_db_readonly(db, "main") == 1) return Unavailable("the file is read-only");

  // WAL with full sync: a committed flush survives the process being killed at any moment.
  {
    Statement mode(db, "PRAGMA journal_mode = WAL");
    if (!mode.ok()) return FromCode(db, mode.rc(), "switching to WAL");
    rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) return FromCode(db, rc, "switching to WAL");
    if (ColumnText(mode.get(), 0) != "wal") return Unavailable("WAL mode refused");
  }
  const char* syncMode =
      sync == StoreSync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF";
  if (!Exec(db, syncMode, rc)) return FromCode(db, rc, "setting sync");
  if (!shape.hasTable &&
      !Exec(db, "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", rc)) {
    return FromCode(db, rc, "creating the table");
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  // Rows that cannot be ours: a copy of the file keeps them, then they leave the store, so
  // the next start is clean. Without a copy they stay where they are, unread.
  if (loaded.leftOut.count > 0) {
    std::string error;
    if (CopyAside(db, path, loaded.copy, error)) {
      const std::string erase = std::string("DELETE FROM store WHERE NOT (") + kGoodRow + ")";
      if (!Exec(db, erase.c_str(), rc)) return FromCode(db, rc, "leaving out bad rows");
    } else {
      loaded.copy.clear();
      Log::Error("store: " + path + ": cannot copy the file aside (" + error +
                 "); the rows left out stay in it");
    }
  }
  return {};
}

// "file:" URI of a path, for the immutable open.
std::string FileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?mode=ro&immutable=1";
}

// Reads the values without writing anything: a plain read-only open, or, where nothing can
// write the file (the folder and the file are both read-only), an immutable one, which
// needs no lock and no -shm. Any fault here only means nothing was read.
bool ReadWithoutWriting(const std::string& path, std::map<std::string, std::int32_t>& values) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  const std::string dir = fs::path(path).parent_path().string();
  const bool nobodyWrites = access(dir.c_str(), W_OK) != 0 && access(path.c_str(), W_OK) != 0;
  for (bool immutable : {false, true}) {
    if (immutable && !nobodyWrites) break;
    sqlite3* db = nullptr;
    const std::string name = immutable ? FileUri(path) : path;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool read = false;
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, kFrameWaitMs);
      Shape shape;
      LeftOut leftOut;
      std::map<std::string, std::int32_t> got;
      read = ReadShape(db, shape).fault == OpenFault::None && shape.readable &&
             LoadValues(db, got, leftOut).fault == OpenFault::None;
      if (read) values = std::move(got);
    }
    sqlite3_close_v2(db);
    if (read) return true;
  }
  return false;
}

bool SetAside(const std::string& path, std::string& movedTo, std::string& error) {
  const std::string target = FreeAsideName(path);
  for (const char* suffix : {"", "-wal", "-shm"}) {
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

void Close(sqlite3*& db) {
  sqlite3_close_v2(db);
  // Null is what Flush and the destructor test to see whether there is a file to write to.
  db = nullptr;
}

// The SQL that folds a change into the file by its rule. ?1 the key, ?2 the value (for Add,
// this run's change). A row that is not ours counts as missing.
constexpr char kGood[] =
    "(CASE WHEN typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647 "
    "THEN value END)";

std::string MergeSql(MergeRule rule, bool onlyIfMissing) {
  const std::string insert = "INSERT INTO store (key, value) VALUES (?1, ";
  const std::string good = kGood;
  if (onlyIfMissing)
    return insert + "?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value WHERE " + good +
           " IS NULL";
  switch (rule) {
    case MergeRule::Add:
      return insert +
             "max(-2147483648, min(2147483647, ?2))) ON CONFLICT (key) DO UPDATE SET value = "
             "max(-2147483648, min(2147483647, coalesce(" +
             good + ", 0) + ?2)) RETURNING value";
    case MergeRule::Max:
      return insert + "?2) ON CONFLICT (key) DO UPDATE SET value = max(coalesce(" + good +
             ", excluded.value), excluded.value)";
    case MergeRule::SetOnce:
      return insert + "?2) ON CONFLICT (key) DO UPDATE SET value = CASE WHEN coalesce(" + good +
             ", 0) <> 0 THEN value ELSE excluded.value END";
    case MergeRule::Replace:
      break;
  }
  return insert + "?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
}

}  // namespace

void SetStoreMergeRules(MergeRuleOf rules) { g_rules = rules; }

void AddStoreChangeListener(StoreChangeListener listener) { Listeners().push_back(listener); }

Store::Store(const std::string& dir, StoreSync sync)
    : dir_(dir), path_((fs::path(dir) / "store.db").string()), sync_(sync) {
  Open();
}

Store::~Store() {
  FlushBeforeLeaving();
  if (db_) Close(db_);
}

void Store::WarnOnce(const std::string& message) {
  if (warned_) return;
  warned_ = true;
  Log::Error(message);
}

void Store::NoteLeftOut(int count, const std::string& first, const std::string& copy) {
  if (count == 0) return;
  copyAside_ = copy;
  Log::Warn("store: " + path_ + ": " + std::to_string(count) + " row(s) left out (" + first + ")" +
            (copy.empty() ? "" : "; the file as it was is kept as " + copy));
}

void Store::Open() {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    readOnly_ = true;
    WarnOnce("store: cannot create folder " + dir_ + ": " + ec.message() +
             "; progress will not be saved until it can be");
    return;
  }
  Loaded loaded;
  OpenResult result = OpenAndLoad(path_, sync_, kOpenWaitMs, db_, loaded);
  if (result.fault == OpenFault::None) {
    values_ = base_ = std::move(loaded.values);
    NoteLeftOut(loaded.leftOut.count, loaded.leftOut.first, loaded.copy);
    return;
  }
  Close(db_);
  // Nothing on disk to set aside: the folder itself is at fault.
  if (result.fault == OpenFault::Unavailable || !Exists(path_)) {
    // Show what is stored, and write nothing until the file can be written: a store read
    // in part would put this run's defaults over the player's progress.
    readOnly_ = true;
    const bool read = ReadWithoutWriting(path_, values_);
    base_ = values_;
    WarnOnce("store: " + path_ + ": " + result.what + "; the file is left as it is" +
             (read ? " (its values are shown)" : "") +
             " and progress will not be saved until it can be written");
    return;
  }

  std::string movedTo, error;
  if (!SetAside(path_, movedTo, error)) {
    readOnly_ = true;
    WarnOnce("store: " + path_ + " is unreadable (" + result.what + ") and " + error +
             "; progress will not be saved");
    return;
  }
  setAside_ = true;
  Log::Warn("store: " + path_ + " is unreadable (" + result.what + "); moved to " + movedTo +
            " and starting a fresh store");
  loaded = {};
  result = OpenAndLoad(path_, sync_, kOpenWaitMs, db_, loaded);
  if (result.fault != OpenFault::None) {
    Close(db_);
    readOnly_ = true;
    WarnOnce("store: cannot create a fresh " + path_ + ": " + result.what +
             "; progress will not be saved until it can be");
  }
}

bool Store::Reopen() {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) return false;
  Loaded loaded;
  sqlite3* db = nullptr;
  OpenResult result = OpenAndLoad(path_, sync_, kFrameWaitMs, db, loaded);
  if (result.fault == OpenFault::Unavailable) {
    Close(db);
    // Still not writable; the values may have become readable meanwhile.
    if (values_.empty() && !pending()) {
      std::map<std::string, std::int32_t> read;
      if (ReadWithoutWriting(path_, read)) {
        base_ = read;
        TakeFileValues(std::move(read));
      }
    }
    return false;
  }
  if (result.fault == OpenFault::Damaged) {
    Close(db);
    std::string movedTo, error;
    if (!Exists(path_) || !SetAside(path_, movedTo, error)) return false;
    setAside_ = true;
    Log::Warn("store: " + path_ + " is unreadable (" + result.what + "); moved to " + movedTo +
              " and writing what this run holds to a fresh store");
    loaded = {};
    if (OpenAndLoad(path_, sync_, kFrameWaitMs, db, loaded).fault != OpenFault::None) {
      Close(db);
      return false;
    }
    // Nothing of the old file is left to fold into: everything this run holds is written.
    base_.clear();
    for (const auto& [key, value] : values_) changed_[key] = Change{value, false};
  }
  db_ = db;
  readOnly_ = false;
  Log::Info("store: " + path_ + " can be written again");
  NoteLeftOut(loaded.leftOut.count, loaded.leftOut.first, loaded.copy);
  // base_ is what this run read (or nothing): the changes fold into what the file holds now,
  // and what it holds is shown.
  Write(kFrameWaitMs, true);
  return true;
}

std::int32_t Store::GetInt(const std::string& key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Store::SetInt(const std::string& key, std::int32_t value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (!inserted && it->second == value) {
    // Set on purpose now: a value only created for a missing key stops giving way.
    if (auto c = changed_.find(key); c != changed_.end()) c->second.onlyIfMissing = false;
    return;
  }
  it->second = value;
  changed_[key] = Change{value, false};
  leaveFailed_ = false;
}

void Store::CreateInt(const std::string& key, std::int32_t value) {
  if (!values_.try_emplace(key, value).second) return;
  changed_[key] = Change{value, true};
  leaveFailed_ = false;
}

bool Store::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Store::DeleteKey(const std::string& key) {
  if (values_.erase(key) == 0) return;
  changed_[key] = Change{};
  leaveFailed_ = false;
}

void Store::DeleteAll() {
  values_.clear();
  changed_.clear();
  base_.clear();  // the file is cleared before anything set after this is written
  clearOnFlush_ = true;
  leaveFailed_ = false;
}

bool Store::Flush() { return Write(kFrameWaitMs); }

bool Store::FlushBeforeLeaving() {
  if (!pending()) return true;
  if (leaveFailed_) return false;  // waited already, and nothing changed since
  if (!writable()) Reopen();
  if (Write(kLeaveWaitMs)) return true;
  leaveFailed_ = true;
  Log::Error("store: " + path_ + ": progress could not be saved");
  return false;
}

bool Store::RetryFailedFlush() {
  if (!writable()) {
    Reopen();
    return writable() && !pending();
  }
  return !retryWanted_ || Flush();
}

PurchaseResult Store::Buy(const std::string& payKey, std::int32_t price,
                          const std::string& grantKey) {
  if (!writable()) Reopen();
  if (!writable() || price < 0) return PurchaseResult::NotSaved;
  PurchaseResult result = PurchaseResult::NotSaved;
  if (!Write(kOpenWaitMs, false, &payKey, price, &grantKey, &result))
    return PurchaseResult::NotSaved;
  return result;
}

bool Store::Write(int waitMilliseconds, bool reread, const std::string* payKey, std::int32_t price,
                  const std::string* grantKey, PurchaseResult* bought) {
  const bool buying = payKey && grantKey && bought;
  if (!pending() && !buying && !reread) return true;
  if (!writable()) return false;  // said once, when the store was opened
  sqlite3_busy_timeout(db_, waitMilliseconds);
  auto fail = [this](const std::string& doing) {
    std::string what = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    retryWanted_ = true;
    WarnOnce("store: " + path_ + ": " + doing + ": " + what +
             "; the changes are kept and written later");
    return false;
  };

  int rc;
  if (!Exec(db_, "BEGIN IMMEDIATE", rc)) return fail("starting the write");
  if (clearOnFlush_ && !Exec(db_, "DELETE FROM store", rc)) return fail("clearing");
  {
    Statement erase(db_, "DELETE FROM store WHERE key = ?1");
    if (!erase.ok()) return fail("writing");
    std::map<std::string, std::unique_ptr<Statement>> merges;
    for (const auto& [key, change] : changed_) {
      if (!change.value) {
        erase.BindKey(1, key);
        if (!erase.Run()) return fail("writing");
        continue;
      }
      const MergeRule rule = RuleOf(key);
      const std::string sql = MergeSql(rule, change.onlyIfMissing);
      auto& merge = merges[sql];
      if (!merge) merge = std::make_unique<Statement>(db_, sql.c_str());
      if (!merge->ok()) return fail("writing");
      merge->BindKey(1, key);
      if (rule == MergeRule::Add && !change.onlyIfMissing) {
        auto base = base_.find(key);
        const std::int64_t from = base == base_.end() ? 0 : base->second;
        sqlite3_bind_int64(merge->get(), 2, std::int64_t{*change.value} - from);
      } else {
        sqlite3_bind_int(merge->get(), 2, *change.value);
      }
      if (!merge->Run()) return fail("writing");
    }
  }
  if (buying) {
    auto valueOf = [this](const std::string& key) -> std::optional<std::int64_t> {
      const std::string sql = std::string("SELECT ") + kGood + " FROM store WHERE key = ?1";
      Statement read(db_, sql.c_str());
      if (!read.ok()) return std::nullopt;
      read.BindKey(1, key);
      const int step = sqlite3_step(read.get());
      if (step == SQLITE_DONE) return 0;
      if (step != SQLITE_ROW) return std::nullopt;
      return sqlite3_column_int64(read.get(), 0);  // NULL (not ours) reads 0
    };
    const auto granted = valueOf(*grantKey);
    const auto balance = valueOf(*payKey);
    if (!granted || !balance) return fail("reading the balance");
    if (*granted != 0) {
      *bought = PurchaseResult::Bought;  // another copy of the game bought it already
    } else if (*balance < price) {
      *bought = PurchaseResult::TooFewCoins;
    } else {
      Statement pay(db_, MergeSql(MergeRule::Replace, false).c_str());
      Statement grant(db_, MergeSql(MergeRule::Replace, false).c_str());
      if (!pay.ok() || !grant.ok()) return fail("buying");
      pay.BindKey(1, *payKey);
      sqlite3_bind_int64(pay.get(), 2, *balance - price);
      grant.BindKey(1, *grantKey);
      sqlite3_bind_int(grant.get(), 2, 1);
      if (!pay.Run() || !grant.Run()) return fail("buying");
      *bought = PurchaseResult::Bought;
    }
  }
  // What the file holds now, other copies' writes included, becomes the map and the base.
  Loaded file;
  if (LoadValues(db_, file.values, file.leftOut).fault != OpenFault::None)
    return fail("reading back");
  if (!Exec(db_, "COMMIT", rc)) return fail("committing");
  clearOnFlush_ = false;
  changed_.clear();
  retryWanted_ = false;
  warned_ = false;
  base_ = file.values;
  TakeFileValues(std::move(file.values));
  if (WrittenListener()) WrittenListener()();
  return true;
}

void Store::TakeFileValues(std::map<std::string, std::int32_t> file) {
  std::vector<std::string> moved;
  for (const auto& [key, value] : file) {
    auto it = values_.find(key);
    if (it == values_.end() || it->second != value) moved.push_back(key);
  }
  for (const auto& [key, value] : values_)
    if (!file.count(key)) moved.push_back(key);
  values_ = std::move(file);
  for (const std::string& key : moved)
    for (StoreChangeListener listener : Listeners()) listener(key);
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
  // Without a usable HOME the folder goes under the current directory; if that cannot be read
  // either, base is empty and the path stays relative.
  fs::path base = (home && home[0]) ? fs::path(home) : fs::current_path(ec);
  return (base / ".local" / "share" / "strikeline").string();
}

}  // namespace sl
