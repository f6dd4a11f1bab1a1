// Whole-file writes: written in full or not at all, never over something that is not a
// plain file, and a failure is reported instead of passing for success.
#include "platform/file_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/temp_folder.h"

namespace sl {
namespace {

namespace fs = std::filesystem;
using sl::test::ReadFile;
using sl::test::TempFolder;
using sl::test::WriteFile;

// Nothing but the files a test made: no temporary file is left behind.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileWriteTest, WritesANewFileAndReplacesAnOldOneWhole) {
  TempFolder dir;
  std::string error;
  ASSERT_TRUE(WriteFileWhole(dir / "a.txt", "first", error)) << error;
  EXPECT_EQ(ReadFile(dir / "a.txt"), "first");
  chmod((dir / "a.txt").c_str(), 0640);
  ASSERT_TRUE(WriteFileWhole(dir / "a.txt", std::string(100000, 'x'), error)) << error;
  EXPECT_EQ(ReadFile(dir / "a.txt"), std::string(100000, 'x'));
  struct stat st {};
  ASSERT_EQ(stat((dir / "a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its permissions
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(FileWriteTest, RefusesWhatIsNotAPlainFileAndLeavesItAsItIs) {
  TempFolder dir;
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  WriteFile(dir / "real", "kept");
  fs::create_symlink(dir / "real", dir / "link");
  for (const std::string& target :
       {std::string("/dev/full"), dir / "pipe", dir / "folder", dir / "link"}) {
    SCOPED_TRACE(target);
    std::string error;
    EXPECT_FALSE(WriteFileWhole(target, "bytes", error));
    EXPECT_EQ(error, target + ": is not a plain file; nothing was written");
  }
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(ReadFile(dir / "real"), "kept");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder", "link", "pipe", "real"}));
}

TEST(FileWriteTest, AFailedWriteIsAnErrorAndKeepsTheOldFile) {
  TempFolder dir;
  WriteFile(dir / "a.txt", "old");
  std::string error;
  EXPECT_FALSE(WriteFileWhole(dir / "no-such-folder/a.txt", "x", error));
  EXPECT_NE(error.find("no-such-folder/a.txt: cannot be written"), std::string::npos) << error;
  // A disk that fills up halfway: the process may write only 1000 bytes per file.
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string why;
    _exit(WriteFileWhole(dir / "a.txt", std::string(5000, 'y'), why) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write passed for success";
  EXPECT_EQ(ReadFile(dir / "a.txt"), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.txt"});
}

}  // namespace
}  // namespace sl
