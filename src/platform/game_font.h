// The game's one typeface (DejaVu Sans Bold, shaped by SDL2_ttf in the window module) for
// every canvas and for the check that texts fit their boxes: lines measured and turned into
// coverage masks without a display, so a headless picture shows the letters the window shows.
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vec.h"
#include "platform/window_seam.h"

namespace sl {

// One rendered line: coverage 0..255, rows from the top.
struct TextMask {
  int w = 0, h = 0;
  std::vector<std::uint8_t> coverage;
};

// The font file, from Debian's fonts-dejavu-core. Empty with a message naming the package
// when it is not installed.
std::string GameFontPath(std::string& message);

class GameFont {
 public:
  // The program's one instance; it loads the window module and opens the font on first use.
  static GameFont& Shared();
  GameFont(const GameFont&) = delete;
  GameFont& operator=(const GameFont&) = delete;

  // False when the font file or the window module is missing (said once in the log): canvases
  // then draw the built-in pixel letters and texts are not measured against their boxes.
  bool available();
  // Width and line height of text at size pixels (rounded as every canvas rounds it). Kept:
  // shaping a line costs more than a whole battle tick, and labels are measured every frame.
  Vec2 Measure(const std::string& text, float size);
  // The line's coverage; kept for a while, as a HUD draws the same lines every frame. Null
  // when the font is missing or the text empty. Shared, so another thread's lines cannot
  // drop it while it is drawn.
  std::shared_ptr<const TextMask> Render(const std::string& text, float size);

 private:
  GameFont() = default;
  ~GameFont() = default;
  bool Ready();               // available(), with the lock held
  void* Font(int pixelSize);  // the module's font, kept for the run

  std::mutex lock_;  // the caches; the module keeps its own lock over the font library
  bool tried_ = false, ready_ = false;
  const SlWindowModule* shaper_ = nullptr;
  std::string path_;
  std::map<int, void*> fonts_;
  using LineKey = std::pair<std::string, int>;
  std::map<LineKey, std::shared_ptr<const TextMask>> lines_;
  std::map<LineKey, Vec2> sizes_;
  std::list<LineKey> lineOrder_;  // oldest first
};

}  // namespace sl
