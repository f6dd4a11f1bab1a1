// What the game's process loads: a headless match maps none of the window's or the network's
// libraries (they live in our modules, opened on first use); a picture opens the window
// module for its typeface, but not the network; a window whose module is missing exits 2
// naming the file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace sl {
namespace {

int Status(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

TEST(ProcessLibraries, AMatchLoadsOnlyWhatItUses) {
  test::TempFolder dir;
  struct Case {
    const char* name;
    std::string args;
    std::vector<std::string> loaded, absent;
  };
  const std::vector<std::string> heavy = {"libSDL2", "libcurl", "libfreetype", "libstrikeline_"};
  const Case cases[] = {
      {"a headless match", "--headless --mode team --seed 3 --max-seconds 2", {}, heavy},
      {"a headless picture shapes its texts",
       "--headless --mode solo --seed 3 --max-seconds 1 --screenshot " + (dir / "shot.png"),
       {"libstrikeline_window.so", "libSDL2_ttf"},
       {"libcurl", "libstrikeline_net.so"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loader names every object it maps, at start and on each dlopen.
    const std::string log = dir / "loader.txt";
    const std::string command =
        "LD_DEBUG=files " + std::string(STRIKELINE_BINARY) + " " + c.args + " >/dev/null 2>" + log;
    ASSERT_EQ(Status(std::system(command.c_str())), 0) << test::ReadFile(log);
    const std::string text = test::ReadFile(log);
    ASSERT_NE(text.find("libstdc++"), std::string::npos) << "no loader log: " << text;
    for (const std::string& lib : c.loaded)
      EXPECT_NE(text.find(lib), std::string::npos) << lib << " was not loaded";
    for (const std::string& lib : c.absent)
      EXPECT_EQ(text.find(lib), std::string::npos) << lib << " was loaded";
  }
}

TEST(ProcessLibraries, AWindowWithoutItsModuleExitsNamingTheFile) {
  test::TempFolder dir;
  // The binary alone in a folder of its own: its modules are not next to it.
  const std::string lone = dir / "strikeline";
  std::filesystem::copy_file(STRIKELINE_BINARY, lone);
  std::filesystem::permissions(lone, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  const std::string out = dir / "out.txt";
  const std::string command = "DISPLAY=:0 ASAN_OPTIONS=detect_leaks=0 " + lone + " --data-dir " +
                              (dir / "data") + " --mode solo --seed 1 >" + out + " 2>&1";
  EXPECT_EQ(Status(std::system(command.c_str())), 2) << test::ReadFile(out);
  const std::string text = test::ReadFile(out);
  EXPECT_NE(text.find("strikeline: the window module " + (dir / "libstrikeline_window.so") +
                      ": cannot be loaded"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("the network module " + (dir / "libstrikeline_net.so")), std::string::npos)
      << "the network says it is unavailable, and the game goes on: " << text;
}

}  // namespace
}  // namespace sl
