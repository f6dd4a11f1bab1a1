// A virtual display (Xvfb) of its own for a window test, ended with the test. When none can
// be started, why() says what the machine lacks, for the test's skip message.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/log.h"

extern char** environ;

namespace sl::test {

// The window tests' pace (WindowOptions::pace): the same ticks as at the wall clock's 60 Hz,
// each still followed by the window's events, only without the wait between them.
inline constexpr double kWindowTestPace = 50;

class VirtualDisplay {
 public:
  VirtualDisplay() {
    for (int n = 90 + getpid() % 50; n < 200 && pid_ == 0; ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (std::filesystem::exists(socket)) continue;
      std::string display = ":" + std::to_string(n);
      // -terminate: it ends by itself when the test's connection goes, even if the test dies.
      std::string program = "Xvfb", screen = "-screen", screenNumber = "0", size = "1280x720x24",
                  noListen = "-nolisten", tcp = "tcp", terminate = "-terminate";
      char* argv[] = {program.data(),      display.data(),   screen.data(),
                      screenNumber.data(), size.data(),      noListen.data(),
                      tcp.data(),          terminate.data(), nullptr};
      // Its output goes nowhere: a display outliving a killed test holds no pipe open.
      posix_spawn_file_actions_t quiet;
      posix_spawn_file_actions_init(&quiet);
      posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      const int spawned = posix_spawnp(&pid, "Xvfb", &quiet, nullptr, argv, environ);
      posix_spawn_file_actions_destroy(&quiet);
      if (spawned != 0) {
        why_ = "no virtual display: Xvfb cannot be run (the xvfb package is not installed)";
        return;
      }
      // It listens within some 10 ms; up to 5 s on a busy machine.
      for (int i = 0; i < 1000 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      if (!std::filesystem::exists(socket)) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        why_ = "no virtual display: Xvfb started but opened no display";
        continue;
      }
      if (!Owns(n, pid)) {  // another test took this number at the same moment: the next one
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        continue;
      }
      pid_ = pid;
      name_ = display;
    }
    if (pid_ == 0 && why_.empty()) why_ = "no virtual display: every display number is taken";
  }
  ~VirtualDisplay() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Points SDL at this display as every window test runs it: no sound device, the software
  // renderer (no GL driver here) and the window's surface shown as painted, not through GL;
  // the game's log echoed only when STRIKELINE_WINDOW_LOG is set.
  void UseForSdl() const;

  bool ok() const { return pid_ != 0; }
  const std::string& name() const { return name_; }  // ":123", for DISPLAY
  const std::string& why() const { return why_; }

 private:
  // Whether the server holding display n is ours: its lock file names the owner's process.
  static bool Owns(int n, pid_t pid) {
    for (int i = 0; i < 200; ++i) {
      std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
      long owner = 0;
      if (lock >> owner) return owner == pid;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  pid_t pid_ = 0;
  std::string name_;
  std::string why_;
};

inline void VirtualDisplay::UseForSdl() const {
  setenv("DISPLAY", name_.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  Log::SetEcho(getenv("STRIKELINE_WINDOW_LOG") != nullptr);
}

}  // namespace sl::test
