// Quitting and opening addresses: the address reaches the opener whole, and one that is
// empty or would read as an option never does.
#include "platform/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/log.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

// Drives Application's static calls directly: OpenURL through an injected opener, then through a
// script found on PATH, and last the quit flag. The opener, the log echo, PATH and the quit
// request are shared by the whole process, so each test puts back what it changed.
TEST(Application, OpensAddressesWholeAndRefusesOptionLikeOnes) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&opened](const std::string& a) { opened.push_back(a); });
  Log::SetEcho(false);
  EXPECT_TRUE(Application::OpenURL("https://example.net/a b?c=1&d=$(rm -rf x)"));
  EXPECT_FALSE(Application::OpenURL(""));
  EXPECT_FALSE(Application::OpenURL("--help"));
  Log::SetEcho(true);
  // The lambda refers to the local vector, so it must be gone before the test returns; the next
  // test also needs the desktop opener back.
  Application::SetUrlOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.net/a b?c=1&d=$(rm -rf x)"});
}

// The desktop's opener is started without a shell: a stand-in on PATH sees one argument.
TEST(Application, StartsTheDesktopOpenerWithTheAddressAsOneArgument) {
  test::TempFolder dir;
  const std::string script = dir.path() + "/xdg-open";
  const std::string seen = dir.path() + "/seen";
  // The script writes under another name and then renames, because the wait below checks only that
  // the file exists and could otherwise read it half written.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen << ".tmp'\n"
                        << "mv '" << seen << ".tmp' '" << seen << "'\n";
  chmod(script.c_str(), 0755);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
  const std::string address = "https://example.net/x y;$(touch " + dir.path() + "/owned)";
  const bool started = Application::OpenURL(address);
  // Restored ahead of the ASSERT, which leaves the test at once on failure.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);
  // Waits at most about 2 s (200 times 10 ms) for the script.
  for (int i = 0; i < 200 && !std::filesystem::exists(seen); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(seen);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "1|" + address);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/owned")) << "no shell read the address";
}

TEST(Application, QuitIsAskedOnceAndClearedForTheNextRun) {
  Application::ResetQuit();
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  Application::ResetQuit();
  EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
}  // namespace sl
