// The game's typeface through SDL2_ttf: the one place the window module shapes text, for
// the game's own canvases (through the seam) and for the window's SDL drawing alike.
// SDL_ttf keeps one FreeType library for all its fonts, and the window draws while the game
// measures: every use holds one lock. Fonts stay open for the run.
#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <vector>

namespace sl {

// Starts the font library once for the run; false when it cannot start.
bool TextStart();
// The font file at this pixel size, opened on first ask; null when it cannot be opened.
TTF_Font* TextFont(const char* path, int pixelSize);
bool TextMeasure(TTF_Font* font, const char* utf8, int& w, int& h);
// The line's coverage (0..255, rows from the top) into coverage; false when nothing is drawn.
bool TextRender(TTF_Font* font, const char* utf8, int& w, int& h,
                std::vector<std::uint8_t>& coverage);

}  // namespace sl
