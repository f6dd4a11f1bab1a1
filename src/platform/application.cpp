/*
 * Holds a process-wide quit request, which stays set until ResetQuit, and sends each address that
 * OpenURL accepts either to the installed callback or, with none set, to a spawned xdg-open.
 */
#include "platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/log.h"

extern char** environ;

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

bool SpawnOpener(const std::string& address) {
  std::string program = "xdg-open";
  std::string arg = address;
  // posix_spawnp wants mutable char pointers, so both strings are local copies; the null ends the
  // list.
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
