/*
 * Drives Store against real SQLite files in a temporary folder made anew for each test, checking
 * what is in memory, what reaches the file and what the log says. The usual path is to open a
 * store, write, flush or destroy it, then open a second store on the same folder and compare
 * values. Bad or locked files are made from outside, by raw bytes or direct SQL, before the store
 * under test opens them. The last fixture covers the default data folder, which depends on
 * environment variables that it saves and puts back.
 */
#include "platform/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/log.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
using sl::test::ReadFile;
using sl::test::TempFolder;
using sl::test::WriteFile;

// gtest builds a new fixture object for each test, so dir_ is a new folder and no test sees
// another's store.db. The log outlives the fixture, hence the clear: without it Log::Contains
// could match a line from an earlier test.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override { Log::SetEcho(true); }
  std::string DbPath() const { return dir_ / "store.db"; }
  TempFolder dir_;
};

// Runs SQL on a database file directly, to build files the store did not write.
void RawSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // Copied before sqlite3_free, and the handle is closed before the assertion, because a failed
  // ASSERT returns at once. It ends only this helper, not the calling test.
  std::string what = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << what;
}

// SQLite records WAL mode in the database file itself, so this new connection reports "wal" only
// if an earlier one switched the file over.
std::string JournalMode(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  std::string mode;
  sqlite3_exec(
      db, "PRAGMA journal_mode",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
      },
      &mode, nullptr);
  sqlite3_close(db);
  return mode;
}

TEST_F(StoreTest, ReadsDefaultsAndSeesUnflushedWrites) {
  Store store(dir_.path());
  EXPECT_FALSE(store.setAside());
  EXPECT_FALSE(store.HasKey("coin"));
  EXPECT_EQ(store.GetInt("coin"), 0);
  EXPECT_EQ(store.GetInt("coin", 7), 7);

  store.SetInt("coin", 120);
  store.SetInt("mode", 0);  // a stored zero is still a key
  EXPECT_TRUE(store.HasKey("coin"));
  EXPECT_TRUE(store.HasKey("mode"));
  EXPECT_EQ(store.GetInt("coin", 7), 120);
  EXPECT_EQ(store.GetInt("mode", 5), 0);

  store.SetInt("coin", -3);
  EXPECT_EQ(store.GetInt("coin"), -3);
  store.DeleteKey("coin");
  EXPECT_FALSE(store.HasKey("coin"));
  EXPECT_EQ(store.GetInt("coin", 9), 9);
}

TEST_F(StoreTest, FlushedValuesComeBackOnReopen) {
  {
    Store store(dir_.path());
    store.SetInt("max", INT32_MAX);
    store.SetInt("min", INT32_MIN);
    store.SetInt("ui.attack.x", 42);
    store.SetInt("dropped", 1);
    ASSERT_TRUE(store.Flush());
    // Deleted after a first flush, so that the second has to remove a row already in the file;
    // otherwise this would only show that an unwritten key stays unwritten.
    store.DeleteKey("dropped");
    ASSERT_TRUE(store.Flush());
  }
  Store reopened(dir_.path());
  std::map<std::string, std::int32_t> expected = {
      {"max", INT32_MAX}, {"min", INT32_MIN}, {"ui.attack.x", 42}};
  EXPECT_EQ(reopened.values(), expected);
  EXPECT_EQ(JournalMode(DbPath()), "wal");
}

TEST_F(StoreTest, DeleteAllClearsAtOnceAndTheFileAtFlush) {
  {
    Store store(dir_.path());
    store.SetInt("coin", 50);
    store.SetInt("unlocked.3", 1);
    ASSERT_TRUE(store.Flush());
    store.DeleteAll();
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.GetInt("coin", -1), -1);
    store.SetInt("sound", 1);  // written after the erase, kept
    ASSERT_TRUE(store.Flush());
  }
  Store reopened(dir_.path());
  std::map<std::string, std::int32_t> expected = {{"sound", 1}};
  EXPECT_EQ(reopened.values(), expected);
}

// Writes in a child process that then kills itself with SIGKILL; returns the parent's view.
std::map<std::string, std::int32_t> ValuesAfterKilledChild(const std::string& dir,
                                                           const std::function<void()>& child) {
  // The child works on a copy of this process's memory, so its results come back only through the
  // files. SIGKILL cannot be caught: no destructor, exit handler or SQLite close runs.
  pid_t pid = fork();
  if (pid == 0) {
    child();
    raise(SIGKILL);
    _exit(0);  // never reached
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  Store reopened(dir);
  EXPECT_FALSE(reopened.setAside());
  return reopened.values();
}

TEST_F(StoreTest, FlushedValuesSurviveKillOfTheProcess) {
  std::string dir = dir_.path();
  auto values = ValuesAfterKilledChild(dir, [&] {
    // Never destroyed: only what Flush committed may reach the file.
    auto* store = new Store(dir);
    for (int i = 1; i <= 20; ++i) {
      store->SetInt("round", i);
      store->SetInt("key" + std::to_string(i), i * 10);
      store->Flush();
    }
    store->DeleteKey("key1");
    store->Flush();
    store->SetInt("unflushed", 5);
    store->SetInt("round", 99);
  });
  EXPECT_EQ(values.count("key1"), 0u);
  for (int i = 2; i <= 20; ++i) EXPECT_EQ(values["key" + std::to_string(i)], i * 10) << i;
  // The unflushed writes may be lost; nothing flushed may be.
  EXPECT_TRUE(values["round"] == 20 || values["round"] == 99);
  EXPECT_TRUE(values.count("unflushed") == 0 || values["unflushed"] == 5);
  // key2 to key20 are 19 keys and round makes 20; unflushed adds one if it got through.
  EXPECT_EQ(values.size(), 20u + values.count("unflushed"));
}

TEST_F(StoreTest, DeleteAllSurvivesKillOnceFlushed) {
  {
    // No Flush here: the destructor writes both values at the end of this block, which gives
    // DeleteAll in the child rows to erase.
    Store store(dir_.path());
    store.SetInt("coin", 500);
    store.SetInt("unlocked.2", 1);
  }
  auto values = ValuesAfterKilledChild(dir_.path(), [dir = dir_.path()] {
    auto* store = new Store(dir);
    store->DeleteAll();
    store->SetInt("coin", 3);
    store->Flush();
  });
  std::map<std::string, std::int32_t> expected = {{"coin", 3}};
  EXPECT_EQ(values, expected);
}

// One kind of bad file. make runs on the path of store.db before a store opens it. description
// also becomes the test's name suffix, so it must be unique and hold only letters, digits or
// underscores.
struct BadFileCase {
  const char* description;
  std::function<void(const std::string& path)> make;
  bool sameBytes;     // the set-aside file must be exactly what was there
  const char* fault;  // how the warning names the fault
  friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.description; }
};

class StoreBadFileTest : public StoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StoreBadFileTest, SetsTheFileAsideAndStartsFresh) {
  GetParam().make(DbPath());
  std::string before = fs::is_regular_file(DbPath()) ? ReadFile(DbPath()) : "";
  {
    Store store(dir_.path());
    EXPECT_TRUE(store.setAside());
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(Log::Contains("warning: store: " + DbPath()));
    EXPECT_TRUE(Log::Contains("store.db.corrupt-1"));
    EXPECT_TRUE(Log::Contains(GetParam().fault)) << ::testing::PrintToString(Log::Recent());
    store.SetInt("coin", 8);
    EXPECT_TRUE(store.Flush());
  }
  ASSERT_TRUE(fs::exists(DbPath() + ".corrupt-1"));
  if (GetParam().sameBytes) {
    EXPECT_EQ(ReadFile(DbPath() + ".corrupt-1"), before);
  }

  Log::Clear();
  Store fresh(dir_.path());
  EXPECT_FALSE(fresh.setAside());
  EXPECT_EQ(fresh.GetInt("coin"), 8);
  EXPECT_TRUE(Log::Recent().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBadFileTest,
    ::testing::Values(
        BadFileCase{"Garbage",
                    [](const std::string& p) { WriteFile(p, std::string(3000, 'x') + "junk"); },
                    true, "not a database file"},
        BadFileCase{"ShortGarbage", [](const std::string& p) { WriteFile(p, "hello\n"); }, true,
                    "not a database file"},
        BadFileCase{"OtherTable",
                    [](const std::string& p) { RawSql(p, "CREATE TABLE scores (a, b);"); }, true,
                    "unexpected table \"scores\""},
        BadFileCase{"WrongColumns",
                    [](const std::string& p) {
                      RawSql(p, "CREATE TABLE store (key TEXT PRIMARY KEY, value TEXT);");
                    },
                    true, "table \"store\" has a wrong shape"},
        BadFileCase{"TextValue",
                    [](const std::string& p) {
                      // An INTEGER column in SQLite does not refuse text it cannot convert, so
                      // 'lots' is stored as text under a correct table shape and only a look at
                      // the row itself finds it.
                      RawSql(p,
                             "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER);"
                             "INSERT INTO store VALUES ('coin', 'lots');");
                    },
                    true, "not a text key with an integer value"},
        BadFileCase{"ValueBeyond32Bits",
                    [](const std::string& p) {
                      // 4294967296 is 2^32, a valid 64-bit SQLite integer whose low 32 bits are
                      // all zero, so plain narrowing would quietly read coin as 0.
                      RawSql(p,
                             "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER);"
                             "INSERT INTO store VALUES ('coin', 4294967296);");
                    },
                    true, "value of \"coin\" is not a 32-bit integer"},
        BadFileCase{"DamagedPage",
                    [](const std::string& p) {
                      {
                        // Needs its own scope: the store must be closed, with its rows in the main
                        // file, before the bytes are read. Store takes the folder, hence
                        // parent_path.
                        Store good(fs::path(p).parent_path().string());
                        for (int i = 0; i < 300; ++i) good.SetInt("k" + std::to_string(i), i);
                      }
                      std::string bytes = ReadFile(p);
                      ASSERT_GT(bytes.size(), 8192u);
                      // With 4096-byte pages this overwrites the second page from its ninth byte
                      // on, 4088 bytes in all. The first page, with the database header, stays
                      // whole, so the file still passes as SQLite and the integrity check has to
                      // find the damage.
                      for (std::size_t i = 4096 + 8; i < 8192; ++i) bytes[i] = '\xAB';
                      WriteFile(p, bytes);
                    },
                    false, "integrity check: "}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(StoreTest, MovesWalAndShmAlongAndNeverOverwritesAnEarlierSetAside) {
  // The first round leaves corrupt-1 in place, so the second has to choose corrupt-2. SQLite finds
  // a -wal file by the database's name, so one left behind would sit next to the fresh database.
  for (int round = 1; round <= 2; ++round) {
    WriteFile(DbPath(), "not a database " + std::to_string(round));
    WriteFile(DbPath() + "-wal", "wal " + std::to_string(round));
    WriteFile(DbPath() + "-shm", "shm " + std::to_string(round));
    Store store(dir_.path());
    EXPECT_TRUE(store.setAside());
  }
  for (int round = 1; round <= 2; ++round) {
    std::string aside = DbPath() + ".corrupt-" + std::to_string(round);
    EXPECT_EQ(ReadFile(aside), "not a database " + std::to_string(round));
    EXPECT_EQ(ReadFile(aside + "-wal"), "wal " + std::to_string(round));
    EXPECT_EQ(ReadFile(aside + "-shm"), "shm " + std::to_string(round));
  }
}

TEST_F(StoreTest, FileLockedByAnotherWriterIsLeftInPlace) {
  // A second copy of the game holding the file is no damage: nothing may be moved aside.
  RawSql(DbPath(),
         "CREATE TABLE store (key TEXT PRIMARY KEY, value INTEGER);"
         "INSERT INTO store VALUES ('coin', 7);");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
  // The file is in SQLite's default rollback-journal mode, where an exclusive transaction shuts
  // out readers as well as writers, so the store cannot even read it.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; UPDATE store SET value = 8;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  {
    Store store(dir_.path());
    EXPECT_FALSE(store.setAside());
    EXPECT_TRUE(Log::Contains("error: store: " + DbPath()));
    EXPECT_FALSE(fs::exists(DbPath() + ".corrupt-1"));
  }
  // Undoes the uncommitted 8, so reading 7 below shows that the row was neither moved nor replaced
  // while the store was locked out.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  Store reopened(dir_.path());
  EXPECT_EQ(reopened.GetInt("coin"), 7);
}

TEST_F(StoreTest, UnusableFolderKeepsValuesInMemoryAndReportsFailedFlush) {
  std::string blocker = dir_ / "blocker";
  WriteFile(blocker, "a file where the folder should be");
  // A regular file cannot have a folder below it, so creating this path fails whatever the user's
  // permissions, even for root.
  Store store(blocker + "/sub");
  EXPECT_TRUE(Log::Contains("error: store: cannot create folder"));
  store.SetInt("coin", 4);
  EXPECT_EQ(store.GetInt("coin"), 4);
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(ReadFile(blocker), "a file where the folder should be");
}

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // The optional keeps an unset variable apart from an empty one, as TearDown must remove the
      // first and restore the second. The text is copied because a later setenv may invalidate the
      // pointer from getenv.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DataDirTest, FollowsXdgDataHomeElseHome) {
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(DefaultDataDir(), "/data/xdg/strikeline");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/strikeline");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/strikeline");
}

}  // namespace
}  // namespace sl
