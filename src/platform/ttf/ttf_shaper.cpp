// The font module: lines shaped and rendered by SDL2_ttf for the game's typeface. Loaded on
// first use (platform/game_font.cpp), so a run that draws nothing never maps SDL at all.
#include <SDL_ttf.h>

#include "platform/font_shaper.h"

namespace {

bool Start() { return TTF_Init() == 0; }

void* Open(const char* path, int pixelSize) { return TTF_OpenFont(path, pixelSize); }

bool Measure(void* font, const char* utf8, int* w, int* h) {
  return TTF_SizeUTF8(static_cast<TTF_Font*>(font), utf8, w, h) == 0;
}

bool Render(void* font, const char* utf8, sl::TextMask* out) {
  // Drawn in white: the picture's alpha is the coverage.
  SDL_Surface* s =
      TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(font), utf8, SDL_Color{255, 255, 255, 255});
  if (!s) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return false;
  out->w = argb->w;
  out->h = argb->h;
  out->coverage.assign(static_cast<std::size_t>(out->w) * out->h, 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < out->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < out->w; ++x)
      out->coverage[static_cast<std::size_t>(y) * out->w + x] =
          static_cast<std::uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

const sl::FontShaper kShaper{Start, Open, Measure, Render};

}  // namespace

extern "C" __attribute__((visibility("default"))) const sl::FontShaper* StrikelineFontShaper() {
  return &kShaper;
}
