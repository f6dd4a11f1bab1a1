#include "platform/game_font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace sl {

namespace {
constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::size_t kMaxLines = 256;
constexpr std::size_t kMaxSizes = 4096;  // measured lines kept; forgotten all at once when full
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

std::mutex& TextLock() {
  static std::mutex lock;
  return lock;
}

GameFont& GameFont::Shared() {
  // Never destroyed: the fonts stay open until the program ends (TTF counts its users, the
  // window's own start and stop leave this one standing).
  static GameFont* font = new GameFont();
  return *font;
}

bool GameFont::available() {
  std::lock_guard hold(TextLock());
  return Ready();
}

bool GameFont::Ready() {
  if (!tried_) {
    tried_ = true;
    std::string message;
    path_ = GameFontPath(message);
    ready_ = !path_.empty() && TTF_Init() == 0;
  }
  return ready_;
}

void* GameFont::Font(int pixelSize) {
  if (!Ready()) return nullptr;
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
  fonts_[pixelSize] = f;
  return f;
}

Vec2 GameFont::Measure(const std::string& text, float size) {
  std::lock_guard hold(TextLock());
  LineKey key{text, PixelSize(size)};
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  auto* font = static_cast<TTF_Font*>(Font(key.second));
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, size};
  if (sizes_.size() >= kMaxSizes) sizes_.clear();
  const Vec2 measured{static_cast<float>(w), static_cast<float>(h)};
  sizes_.emplace(std::move(key), measured);
  return measured;
}

std::shared_ptr<const TextMask> GameFont::Render(const std::string& text, float size) {
  std::lock_guard hold(TextLock());
  const LineKey key{text, PixelSize(size)};
  if (auto it = lines_.find(key); it != lines_.end()) {
    lineOrder_.remove(key);
    lineOrder_.push_back(key);
    return it->second;
  }
  auto* font = static_cast<TTF_Font*>(Font(key.second));
  if (!font || text.empty()) return nullptr;
  // Drawn in white: the picture's alpha is the coverage.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return nullptr;
  auto mask = std::make_shared<TextMask>();
  TextMask& out = *mask;
  out.w = argb->w;
  out.h = argb->h;
  out.coverage.assign(static_cast<std::size_t>(out.w) * out.h, 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < out.h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < out.w; ++x)
      out.coverage[static_cast<std::size_t>(y) * out.w + x] =
          static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  if (lines_.size() >= kMaxLines) {
    lines_.erase(lineOrder_.front());
    lineOrder_.pop_front();
  }
  lineOrder_.push_back(key);
  return lines_[key] = std::move(mask);
}

}  // namespace sl
