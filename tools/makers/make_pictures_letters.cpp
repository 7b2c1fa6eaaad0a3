/*
 * Draws capital letters as solid blocks and measures them beforehand. Each letter is a 5 x 7
 * pattern in LETTERS; draw_text fetches it through glyph_of and paints one rectangle for every
 * '#', scaled by the block sizes of the BlockFont. text_width and text_height compute from the
 * same grid and font, so a caller can place a text before drawing it.
 */
#include "make_pictures_letters.h"

#include <array>
#include <stdexcept>
#include <string>

namespace pictures {

namespace {

// draw_text indexes the pattern strings up to these limits, so every row in LETTERS must hold at
// least five characters.
constexpr int GRID_WIDTH = 5;
constexpr int GRID_HEIGHT = 7;

using Glyph = std::array<const char*, GRID_HEIGHT>;

// clang-format off
constexpr std::array<Glyph, 26> LETTERS{{
    {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}, // A
    {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}, // B
    {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}, // C
    {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}, // D
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}, // E
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}, // F
    {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ### "}, // G
    {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}, // H
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}, // I
    {"  ###", "    #", "    #", "    #", "    #", "#   #", " ### "}, // J
    {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}, // K
    {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}, // L
    {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}, // M
    {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}, // N
    {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}, // O
    {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}, // P
    {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}, // Q
    {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}, // R
    {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}, // S
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}, // T
    {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}, // U
    {"#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "}, // V
    {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}, // W
    {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}, // X
    {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}, // Y
    {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}, // Z
}};
// clang-format on

const Glyph* glyph_of(char letter) {
    // Null means nothing to paint; draw_text still advances by a full letter, as text_width counts
    // it.
    if (letter == ' ') return nullptr;
    if (letter < 'A' || letter > 'Z') throw std::runtime_error(std::string("no letter ") + letter);
    // Relies on LETTERS staying in alphabetical order with no entry left out.
    return &LETTERS[static_cast<std::size_t>(letter - 'A')];
}

} // namespace

int text_width(std::string_view text, const BlockFont& font) {
    if (text.empty()) return 0;
    const int letters = static_cast<int>(text.size());
    // Gaps lie only between letters: two letters with blocks 2 wide and a gap of 3 take 20 + 3 =
    // 23 pixels. Without the test above, an empty text would measure minus one gap.
    return letters * GRID_WIDTH * font.block_width + (letters - 1) * font.gap;
}

int text_height(const BlockFont& font) {
    return GRID_HEIGHT * font.block_height;
}

void draw_text(Canvas& canvas, int x, int y, std::string_view text, const BlockFont& font,
               std::uint8_t colour) {
    const int advance = GRID_WIDTH * font.block_width + font.gap;
    for (const char letter : text) {
        // An unsupported character throws only when its turn comes, so the letters before it are
        // already on the canvas.
        if (const Glyph* glyph = glyph_of(letter)) {
            // fill_rect includes both corners, hence the - 1 below: with blocks 3 wide, column 1
            // covers x + 3 to x + 5, and neighbouring blocks touch without overlapping.
            for (int row = 0; row < GRID_HEIGHT; ++row)
                for (int column = 0; column < GRID_WIDTH; ++column)
                    if ((*glyph)[static_cast<std::size_t>(row)][column] == '#')
                        fill_rect(canvas, x + column * font.block_width,
                                  y + row * font.block_height,
                                  x + (column + 1) * font.block_width - 1,
                                  y + (row + 1) * font.block_height - 1, colour);
        }
        x += advance;
    }
}

} // namespace pictures
