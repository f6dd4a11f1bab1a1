// The player is told on screen, once per run, when progress is not reaching the save file.
#include "progress/save_warning.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/saved_world.h"

namespace sl::test {
namespace {

class SaveWarningTest : public SavedWorld {
 protected:
  SaveWarning* Warning() {
    auto* warning = Spawn<SaveWarning>("warning");
    GameObject* line = engine->CreateObject("line");
    warning->line = Ref<GameObject>(line);
    return warning;
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine->Tick();
  }
};

TEST_F(SaveWarningTest, ASaveFileThatWorksSaysNothing) {
  SaveWarning* warning = Warning();
  Seconds(5);
  EXPECT_FALSE(warning->line->activeSelf());
}

TEST_F(SaveWarningTest, ALockedFileIsToldOnceAfterAShortWhile) {
  store->SetInt("coin", 5);
  End();
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "store.db").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder,
                         "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                         "UPDATE store SET value = 6;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  Begin();
  SaveWarning* warning = Warning();
  Seconds(1);
  EXPECT_FALSE(warning->line->activeSelf());  // a short lock is no news
  Seconds(2);
  EXPECT_TRUE(warning->line->activeSelf());
  Seconds(7);
  EXPECT_FALSE(warning->line->activeSelf());
  // The next scene's warning, on the same run: already told.
  SaveWarning* next = Warning();
  Seconds(4);
  EXPECT_FALSE(next->line->activeSelf());
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
}

}  // namespace
}  // namespace sl::test
