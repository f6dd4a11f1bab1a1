/*
 * Opens fonts and turns UTF-8 lines into sizes or coverage bytes, with the SDL_ttf calls made
 * under one process-wide mutex. TextFont starts the library on demand and hands back a cached
 * font, which the caller then passes to TextMeasure or TextRender; both return false for a null
 * font. The start result and the font cache are statics that nothing here releases.
 */
#include "platform/sdl/sdl_text.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace sl {

namespace {
std::mutex& TextLock() {
  static std::mutex lock;
  return lock;
}
// Read and written under TextLock(). A failed start is remembered too, so TTF_Init() runs once and
// later calls return false straight away.
bool started = false, startFailed = false;
}  // namespace

bool TextStart() {
  std::lock_guard hold(TextLock());
  if (!started && !startFailed) {
    // Never quit: fonts handed out stay valid however often the window opens and closes.
    if (TTF_Init() == 0)
      started = true;
    else
      startFailed = true;
  }
  return started;
}

TTF_Font* TextFont(const char* path, int pixelSize) {
  // TextStart() takes the lock itself, so it has to return before the lock below is taken: a
  // std::mutex cannot be locked twice by one thread.
  if (!TextStart() || !path) return nullptr;
  std::lock_guard hold(TextLock());
  static std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  auto key = std::make_pair(std::string(path), pixelSize);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path, pixelSize);
  fonts.emplace(std::move(key), font);  // a failure is kept too: text then draws nothing
  return font;
}

bool TextMeasure(TTF_Font* font, const char* utf8, int& w, int& h) {
  if (!font) return false;
  std::lock_guard hold(TextLock());
  return TTF_SizeUTF8(font, utf8, &w, &h) == 0;
}

bool TextRender(TTF_Font* font, const char* utf8, int& w, int& h,
                std::vector<std::uint8_t>& coverage) {
  if (!font) return false;
  SDL_Surface* s = nullptr;
  {
    std::lock_guard hold(TextLock());
    // Drawn in white: the picture's alpha is the coverage.
    s = TTF_RenderUTF8_Blended(font, utf8, SDL_Color{255, 255, 255, 255});
  }
  if (!s) return false;
  // Fixes the pixel layout so the shift below finds alpha. The surface belongs to this call, so
  // the work from here on needs no lock.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return false;
  w = argb->w;
  h = argb->h;
  coverage.assign(static_cast<std::size_t>(w) * h, 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < h; ++y) {
    // The pitch is in bytes and may exceed w * 4, so the row is found by byte before the cast.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
    // Alpha is the top byte of an ARGB8888 word: 0x80FFFFFF >> 24 stores 128.
    for (int x = 0; x < w; ++x)
      coverage[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace sl
