#include "platform/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <thread>

#include "platform/log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace sl {

namespace {

bool& QuitFlag() {
  static bool quit = false;
  return quit;
}

Application::UrlOpener& Opener() {
  static Application::UrlOpener opener;
  return opener;
}

#ifdef __EMSCRIPTEN__
// A new tab: the tap that asked for it is still the page's recent gesture, so the browser
// lets the tab open.
bool SpawnOpener(const std::string& address) {
  // With "noopener" the browser hands back no window, so nothing tells whether it opened.
  const int page = EM_ASM_INT(
      {
        if (typeof window == "undefined") return 0;
        window.open(UTF8ToString($0), "_blank", "noopener");
        return 1;
      },
      address.c_str());
  if (!page) Log::Warn("no page to open " + address + " from");
  return page != 0;
}
#else
bool SpawnOpener(const std::string& address) {
  std::string program = "xdg-open";
  std::string arg = address;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ)) {
    Log::Warn("cannot start xdg-open for " + address + " (error " + std::to_string(err) + ")");
    return false;
  }
  // The opener hands the address on and ends; reaping it off the main loop keeps no zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
#endif

}  // namespace

void Application::Quit() { QuitFlag() = true; }
bool Application::quitRequested() { return QuitFlag(); }
void Application::ResetQuit() { QuitFlag() = false; }

bool Application::OpenURL(const std::string& address) {
  if (address.empty() || address.front() == '-') {
    Log::Warn("refused to open the address \"" + address + "\"");
    return false;
  }
  // An installed opener reports nothing back, so handing it the address counts as success and no
  // process is spawned.
  if (Opener()) {
    Opener()(address);
    return true;
  }
  return SpawnOpener(address);
}

void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace sl
