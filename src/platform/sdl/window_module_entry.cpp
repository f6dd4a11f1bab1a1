// The window module's one export, looked up by name when the game first needs its window
// or its typeface (or called directly where the module is linked into the game).
#include <cstring>
#include <vector>

#include "platform/sdl/sdl_text.h"
#include "platform/sdl/window.h"

namespace {

std::int32_t FontStart() { return sl::TextStart() ? 1 : 0; }

void* FontOpen(const char* path, std::int32_t pixelSize) { return sl::TextFont(path, pixelSize); }

std::int32_t FontMeasure(void* font, const char* utf8, std::int32_t* w, std::int32_t* h) {
  int mw = 0, mh = 0;
  if (!sl::TextMeasure(static_cast<TTF_Font*>(font), utf8, mw, mh)) return 0;
  *w = mw;
  *h = mh;
  return 1;
}

std::int32_t FontRender(void* font, const char* utf8, const SlMaskSink* out) {
  std::vector<std::uint8_t> coverage;  // kept by the game's typeface, so rarely made
  int w = 0, h = 0;
  if (!sl::TextRender(static_cast<TTF_Font*>(font), utf8, w, h, coverage)) return 0;
  std::uint8_t* to = out->reserve(out->context, w, h);
  if (!to) return 0;
  if (!coverage.empty()) std::memcpy(to, coverage.data(), coverage.size());
  return 1;
}

const SlWindowModule kModule{SL_WINDOW_SEAM_VERSION,
                             sizeof(SlWindowModule),
                             sl::WindowOpen,
                             sl::WindowFrame,
                             sl::WindowClose,
                             FontStart,
                             FontOpen,
                             FontMeasure,
                             FontRender};

}  // namespace

extern "C" __attribute__((visibility("default"))) const SlWindowModule* StrikelineWindowModule() {
  return &kModule;
}
