// The 8 x 14 character glyphs of the graphics screen's text cells, taken from a
// console font of the system (a PSF file, gzip-compressed or not).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Graphics {

const int glyphWidth = 8;
const int glyphHeight = 14;

// One glyph: a byte per pixel row, bit 7 the leftmost pixel.
using Glyph = std::array<uint8_t, glyphHeight>;

struct Font {
  std::array<Glyph, 256> glyphs{};  // by PC character code
  std::string source;               // the file the glyphs came from, empty for the built-in set
};

// Loads the glyphs of the 256 PC character codes from a PSF font file of 8 x 14
// cells. False when the file is missing, unreadable or of another cell size.
bool loadFontFile(const std::string& hostPath, Font& font);

// The font of the text cells: the file named by QL_FONT, else the first of the
// system's console fonts that loads; a plain built-in set when none does.
const Font& textFont();

}  // namespace Graphics
