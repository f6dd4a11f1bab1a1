// What the font module (SDL2_ttf, built on its own) offers the game's typeface: plain calls
// on opaque fonts, so that only a run that shapes text loads the font libraries.
#pragma once
#include <cstdint>
#include <vector>

namespace sl {

// One rendered line: coverage 0..255, rows from the top.
struct TextMask {
  int w = 0, h = 0;
  std::vector<std::uint8_t> coverage;
};

struct FontShaper {
  bool (*start)();                                 // false when the font library cannot start
  void* (*open)(const char* path, int pixelSize);  // null when the file cannot be opened
  bool (*measure)(void* font, const char* utf8, int* w, int* h);
  bool (*render)(void* font, const char* utf8, TextMask* out);  // false when nothing was drawn
};

inline constexpr char kFontModuleFile[] = "libstrikeline_font.so";
inline constexpr char kFontModuleEntry[] = "StrikelineFontShaper";
// The module's one export.
using FontShaperEntry = const FontShaper* (*)();

}  // namespace sl
