// The store under faults that are not damage: a lock, a read-only or full disk, an I/O error.
// The player's file stays where it is, what was read stays visible, nothing read only in part
// is ever written back, and a flush never waits long on the main loop.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/log.h"
#include "platform/store.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
using sl::test::ReadFile;
using sl::test::TempFolder;

// The system's own file layer with one change: opening a chosen kind of file fails with a
// chosen code, as a full disk or a failing card does.
class FailingOpens {
 public:
  FailingOpens(int fileKind, int code) {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "failing-opens";
    vfs_.pAppData = this;
    vfs_.xOpen = [](sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
      auto* self = static_cast<FailingOpens*>(vfs->pAppData);
      if (flags & self->kind_) {
        file->pMethods = nullptr;
        return self->code_;
      }
      return self->real_->xOpen(self->real_, name, file, flags, outFlags);
    };
    kind_ = fileKind;
    code_ = code;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingOpens() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }

 private:
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  int kind_ = 0;
  int code_ = 0;
};

sqlite3* OpenRaw(const std::string& path) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  return db;
}

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
}

class StoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override { Log::SetEcho(true); }
  std::string DbPath() const { return dir_ / "store.db"; }
  // An intact store with the player's progress, closed.
  void SaveProgress() {
    Store store(dir_.path());
    store.SetInt("coin", 100);
    store.SetInt("5", 1);
    ASSERT_TRUE(store.Flush());
  }
  TempFolder dir_;
};

// What is in the way while the game starts, and whether the store could still be read.
struct InTheWay {
  const char* name;
  std::function<std::function<void()>(const std::string& dbPath)> start;  // returns the end
  bool readable;
  friend void PrintTo(const InTheWay& c, std::ostream* os) { *os << c.name; }
};

class StoreLeftInPlaceTest : public StoreFaultTest,
                             public ::testing::WithParamInterface<InTheWay> {};

TEST_P(StoreLeftInPlaceTest, KeepsTheFileAndWhatWasReadAndWritesNothing) {
  SaveProgress();
  const std::string before = ReadFile(DbPath());
  std::function<void()> end = GetParam().start(DbPath());
  {
    Store store(dir_.path());
    EXPECT_FALSE(store.setAside());
    EXPECT_FALSE(store.writable());
    EXPECT_TRUE(Log::Contains("progress will not be saved"))
        << ::testing::PrintToString(Log::Recent());
    if (GetParam().readable) {
      EXPECT_EQ(store.GetInt("coin"), 100);  // the menu shows the player's coins
      EXPECT_EQ(store.GetInt("5"), 1);
    }
    // The first frame's defaults, and a change: neither may reach the file in this run.
    store.SetInt("coin", 0);
    store.SetInt("IsTraining", 0);
    EXPECT_FALSE(store.Flush());
    end();
    EXPECT_FALSE(store.Flush());
  }
  EXPECT_FALSE(fs::exists(DbPath() + ".corrupt-1"));
  Log::Clear();
  Store reopened(dir_.path());
  EXPECT_TRUE(reopened.writable());
  EXPECT_EQ(reopened.GetInt("coin"), 100);
  EXPECT_EQ(reopened.GetInt("5"), 1);
  EXPECT_FALSE(reopened.HasKey("IsTraining"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLeftInPlaceTest,
    ::testing::Values(
        InTheWay{"MainFileIoError",
                 [](const std::string&) {
                   auto fault = std::make_shared<FailingOpens>(SQLITE_OPEN_MAIN_DB, SQLITE_IOERR);
                   return [fault]() mutable { fault.reset(); };
                 },
                 false},
        InTheWay{"DiskFullOpeningTheLog",
                 [](const std::string&) {
                   auto fault = std::make_shared<FailingOpens>(SQLITE_OPEN_WAL, SQLITE_FULL);
                   return [fault]() mutable { fault.reset(); };
                 },
                 false},
        InTheWay{"CannotOpenTheLog",
                 [](const std::string&) {
                   auto fault = std::make_shared<FailingOpens>(SQLITE_OPEN_WAL, SQLITE_CANTOPEN);
                   return [fault]() mutable { fault.reset(); };
                 },
                 false},
        InTheWay{"ShortReadOfTheLog",
                 [](const std::string&) {
                   auto fault =
                       std::make_shared<FailingOpens>(SQLITE_OPEN_WAL, SQLITE_IOERR_SHORT_READ);
                   return [fault]() mutable { fault.reset(); };
                 },
                 false},
        InTheWay{"ExclusiveLockOfAnotherCopy",
                 [](const std::string& path) {
                   sqlite3* holder = OpenRaw(path);
                   Exec(holder,
                        "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                        "UPDATE store SET value = 7 WHERE key = 'coin';");
                   return [holder] {
                     Exec(holder, "ROLLBACK");
                     sqlite3_close(holder);
                   };
                 },
                 false},
        InTheWay{"ReaderKeepsItFromGoingToWal",
                 [](const std::string& path) {
                   // A file left in the old journal mode, held open by a reader: it reads
                   // in full but cannot be switched over, so it cannot be written.
                   sqlite3* holder = OpenRaw(path);
                   Exec(holder, "PRAGMA journal_mode = DELETE; BEGIN; SELECT * FROM store;");
                   return [holder] {
                     Exec(holder, "COMMIT");
                     sqlite3_close(holder);
                   };
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFaultTest, FolderWhereTheFileShouldBeIsLeftAlone) {
  fs::create_directory(DbPath());
  {
    Store store(dir_.path());
    EXPECT_FALSE(store.setAside());
    EXPECT_FALSE(store.writable());
    EXPECT_TRUE(Log::Contains("error: store: " + DbPath()));
    store.SetInt("coin", 3);
    EXPECT_FALSE(store.Flush());
  }
  EXPECT_TRUE(fs::is_directory(DbPath()));
  EXPECT_FALSE(fs::exists(DbPath() + ".corrupt-1"));
}

TEST_F(StoreFaultTest, FlushWritesOnlyChangedKeysSoAnotherWritersKeysSurvive) {
  SaveProgress();
  Store first(dir_.path());
  Store second(dir_.path());  // a second copy of the game, started before the first writes
  first.SetInt("sound", 0);
  ASSERT_TRUE(first.Flush());
  second.SetInt("coin", 150);
  ASSERT_TRUE(second.Flush());
  second.DeleteKey("5");
  ASSERT_TRUE(second.Flush());
  Store reopened(dir_.path());
  std::map<std::string, std::int32_t> expected = {{"coin", 150}, {"sound", 0}};
  EXPECT_EQ(reopened.values(), expected);
}

TEST_F(StoreFaultTest, ALockedFlushReturnsAtOnceAndTheChangeIsWrittenLater) {
  SaveProgress();
  Store store(dir_.path());
  sqlite3* holder = OpenRaw(DbPath());
  Exec(holder, "BEGIN IMMEDIATE; UPDATE store SET value = 1 WHERE key = 'other';");
  store.SetInt("coin", 120);
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(store.Flush());
  // A frame lasts 16 ms; the old wait for the lock was two seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  EXPECT_EQ(store.GetInt("coin"), 120);
  EXPECT_TRUE(store.pending());
  EXPECT_EQ(Log::Recent().size(), 1u);
  EXPECT_FALSE(store.RetryFailedFlush());
  EXPECT_EQ(Log::Recent().size(), 1u);  // said once, not every frame
  Exec(holder, "ROLLBACK");
  sqlite3_close(holder);
  EXPECT_TRUE(store.RetryFailedFlush());
  EXPECT_FALSE(store.pending());
  Store reopened(dir_.path());
  EXPECT_EQ(reopened.GetInt("coin"), 120);
}

TEST_F(StoreFaultTest, LeavingWaitsABoundedTimeThenSaysProgressWasNotSaved) {
  SaveProgress();
  sqlite3* holder = OpenRaw(DbPath());
  Exec(holder, "BEGIN IMMEDIATE; UPDATE store SET value = 1 WHERE key = 'other';");
  {
    // The lock goes away while the game waits: the flush on leaving gets through.
    Store store(dir_.path());
    store.SetInt("coin", 130);
    std::thread release([holder] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      Exec(holder, "COMMIT");
    });
    EXPECT_TRUE(store.FlushBeforeLeaving());
    release.join();
  }
  {
    Store store(dir_.path());
    EXPECT_EQ(store.GetInt("coin"), 130);
    Exec(holder, "BEGIN IMMEDIATE; UPDATE store SET value = 2 WHERE key = 'other';");
    store.SetInt("coin", 140);
    Log::Clear();
    auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.FlushBeforeLeaving());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(Log::Contains("progress could not be saved"));
  }
  Exec(holder, "ROLLBACK");
  sqlite3_close(holder);
}

}  // namespace
}  // namespace sl
