// The application as a whole: ending it, and opening an address with the desktop's opener.
// Game code asks; the main loop ends after the tick in which Quit was asked.
#pragma once
#include <functional>
#include <string>

namespace sl {

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();  // a new run (tests start many)

  // Opens the address in the system browser or store, through xdg-open started without a
  // shell (the address is one argument, never parsed). An empty address, or one that would
  // read as an option, is refused. False when nothing was started.
  static bool OpenURL(const std::string& address);
  // Takes the addresses instead of the desktop (tests, headless runs); an empty one restores
  // the opener.
  using UrlOpener = std::function<void(const std::string&)>;
  static void SetUrlOpener(UrlOpener opener);
};

}  // namespace sl
