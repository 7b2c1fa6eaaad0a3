// Stroke fonts as ROMAN.FON holds them (layout in tools/make_roman_font.cpp).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gfx {

struct StrokePoint {
    int x = 0; // from the character's left edge, font units
    int y = 0;
    bool pen_up = false; // lifts the pen before the next point
};

struct StrokeGlyph {
    int advance = 0;
    std::vector<StrokePoint> points;
};

struct StrokeFont {
    std::string face; // e.g. "roman"
    int top = 0;      // top of the capitals
    int baseline = 0;
    int bottom = 0;        // bottom of the descenders
    int nominal_width = 1; // the advance a character cell's width stands for
    int first_code = 32;
    std::vector<StrokeGlyph> glyphs; // from first_code on

    // The glyph of a character, or null when the font has none.
    const StrokeGlyph* glyph(unsigned char code) const;
};

// Reads a font file's bytes; nothing when they are not a well-formed font.
std::optional<StrokeFont> parse_stroke_font(std::span<const std::uint8_t> bytes);

} // namespace gfx
