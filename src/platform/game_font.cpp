/*
 * Measures single lines of text and renders them to coverage masks, keeping both results so that a
 * repeated line needs no new shaping. Each public member call takes the one lock; Measure and
 * Render then round the size to whole pixels and look in their own cache. On a miss they go
 * through Font to Ready, which loads the window module once. Ready and Font expect the lock to be
 * held already.
 */
#include "platform/game_font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/log.h"
#include "platform/window_module.h"

namespace sl {

namespace {
constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::size_t kMaxLines = 256;
constexpr std::size_t kMaxSizes = 4096;  // measured lines kept; forgotten all at once when full
// Rounds halves away from zero and then clamps: 12.5 gives 13, 1 gives 4 and 1000 gives 400. Sizes
// that round alike share a font and cache entries.
int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 4, 400); }
}  // namespace

std::string GameFontPath(std::string& message) {
  std::error_code ec;
  if (!std::filesystem::exists(kFontPath, ec)) {
    message = std::string("the font ") + kFontPath +
              " is missing: install the Debian package fonts-dejavu-core";
    return {};
  }
  return kFontPath;
}

GameFont& GameFont::Shared() {
  // Never destroyed: the fonts stay open until the program ends (TTF counts its users, the
  // window's own start and stop leave this one standing).
  static GameFont* font = new GameFont();
  return *font;
}

bool GameFont::available() {
  std::lock_guard hold(lock_);
  return Ready();
}

bool GameFont::Ready() {
  if (!tried_) {
    // Set before the attempt, so a failed start is final and later calls do not try again.
    tried_ = true;
    std::string message;
    path_ = GameFontPath(message);
    if (path_.empty()) return false;
    std::string error;
    shaper_ = WindowModule(error);
    if (!shaper_)
      Log::Warn("the window module " + error + ": texts are drawn in the built-in letters");
    else if (!shaper_->fontStart())
      Log::Warn("the font library cannot start: texts are drawn in the built-in letters");
    else
      ready_ = true;
  }
  return ready_;
}

void* GameFont::Font(int pixelSize) {
  if (!Ready()) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  void* f = shaper_->fontOpen(path_.c_str(), pixelSize);
  // Whatever the module returns is kept, a null included, so each size is opened once.
  fonts_[pixelSize] = f;
  return f;
}

Vec2 GameFont::Measure(const std::string& text, float size) {
  std::lock_guard hold(lock_);
  LineKey key{text, PixelSize(size)};
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  void* font = Font(key.second);
  std::int32_t w = 0, h = 0;
  // A failure gives zero width with the unrounded size as height, and is not stored.
  if (!font || !shaper_->fontMeasure(font, text.c_str(), &w, &h)) return {0, size};
  if (sizes_.size() >= kMaxSizes) sizes_.clear();
  const Vec2 measured{static_cast<float>(w), static_cast<float>(h)};
  sizes_.emplace(std::move(key), measured);
  return measured;
}

std::shared_ptr<const TextMask> GameFont::Render(const std::string& text, float size) {
  std::lock_guard hold(lock_);
  const LineKey key{text, PixelSize(size)};
  if (auto it = lines_.find(key); it != lines_.end()) {
    // Moves the key to the back, so the front is the line unused for longest.
    lineOrder_.remove(key);
    lineOrder_.push_back(key);
    return it->second;
  }
  void* font = Font(key.second);
  if (!font || text.empty()) return nullptr;
  auto mask = std::make_shared<TextMask>();
  const SlMaskSink sink{mask.get(), [](void* context, std::int32_t w, std::int32_t h) {
                          auto* m = static_cast<TextMask*>(context);
                          m->w = w;
                          m->h = h;
                          m->coverage.assign(static_cast<std::size_t>(w) * h, 0);
                          return m->coverage.data();
                        }};
  if (!shaper_->fontRender(font, text.c_str(), &sink)) return nullptr;
  if (lines_.size() >= kMaxLines) {
    // The map and the order list hold the same keys, so both drop the front one. A caller still
    // holding that mask keeps it alive.
    lines_.erase(lineOrder_.front());
    lineOrder_.pop_front();
  }
  lineOrder_.push_back(key);
  return lines_[key] = std::move(mask);
}

}  // namespace sl
