// The 8 x 16 text-mode font: 256 code page 437 glyphs, 16 rows each, MSB leftmost.
#pragma once
#include <array>
#include <cstdint>

namespace pc {

extern const std::array<std::array<std::uint8_t, 16>, 256> cp437_font;

// The Unicode character each code page 437 code shows (for UTF-8 text snapshots).
extern const std::array<char32_t, 256> cp437_unicode;

} // namespace pc
