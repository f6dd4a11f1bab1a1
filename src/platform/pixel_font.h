// A 5 x 7 pixel font drawn with rectangles, for canvases without a font library.
#pragma once
#include <cstdint>

namespace sl {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;
inline constexpr int kGlyphAdvance = 6;   // columns, the glyph and a gap
inline constexpr int kGlyphLineRows = 9;  // rows of one text line at its size

// The glyph's rows from the top, bit 4 the leftmost column; unknown characters show a box.
const std::uint8_t* GlyphRows(char c);
// A byte that draws nothing and takes no room: the lead byte of a middle dot in UTF-8.
inline bool IsSilentByte(char c) { return static_cast<unsigned char>(c) == 0xC2; }

}  // namespace sl
