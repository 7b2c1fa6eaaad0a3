// The cell text font: one row of three bits per line (4 left, 2 middle, 1 right).
#include "screens/cell_font.h"

#include <array>
#include <cstdint>

#include "ui/graphics.h"

namespace {

using Glyph = std::array<std::uint8_t, CELL_FONT_HEIGHT>;

// From ' ' to '~'; lower case has letters of its own, most of them a row or two lower than
// the capitals.
constexpr std::array<Glyph, 95> GLYPHS = {{
    {0, 0, 0, 0, 0}, {2, 2, 2, 0, 2}, {5, 5, 0, 0, 0}, {5, 7, 5, 7, 5}, // space ! " #
    {3, 6, 2, 3, 6}, {5, 1, 2, 4, 5}, {2, 5, 2, 5, 3}, {2, 2, 0, 0, 0}, // $ % & '
    {1, 2, 2, 2, 1}, {4, 2, 2, 2, 4}, {0, 5, 2, 5, 0}, {0, 2, 7, 2, 0}, // ( ) * +
    {0, 0, 0, 2, 4}, {0, 0, 7, 0, 0}, {0, 0, 0, 0, 2}, {1, 1, 2, 4, 4}, // , - . /
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, // 0 1 2 3
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, // 4 5 6 7
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 2, 0, 2, 0}, {0, 2, 0, 2, 4}, // 8 9 : ;
    {1, 2, 4, 2, 1}, {0, 7, 0, 7, 0}, {4, 2, 1, 2, 4}, {7, 1, 3, 0, 2}, // < = > ?
    {7, 5, 7, 4, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, // @ A B C
    {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, // D E F G
    {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, // H I J K
    {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, // L M N O
    {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, // P Q R S
    {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, // T U V W
    {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}, {6, 4, 4, 4, 6}, // X Y Z [
    {4, 4, 2, 1, 1}, {3, 1, 1, 1, 3}, {2, 5, 0, 0, 0}, {0, 0, 0, 0, 7}, // \ ] ^ _
    {4, 2, 0, 0, 0}, {0, 3, 5, 5, 3}, {4, 4, 6, 5, 6}, {0, 3, 4, 4, 3}, // ` a b c
    {1, 1, 3, 5, 3}, {0, 3, 5, 6, 3}, {3, 4, 7, 4, 4}, {3, 5, 3, 1, 6}, // d e f g
    {4, 4, 6, 5, 5}, {2, 0, 6, 2, 7}, {1, 0, 1, 5, 2}, {4, 5, 6, 6, 5}, // h i j k
    {6, 2, 2, 2, 3}, {0, 6, 7, 5, 5}, {0, 0, 6, 5, 5}, {0, 0, 2, 5, 2}, // l m n o
    {0, 6, 5, 6, 4}, {0, 3, 5, 3, 1}, {0, 0, 5, 6, 4}, {0, 3, 6, 1, 6}, // p q r s
    {2, 7, 2, 2, 1}, {0, 0, 5, 5, 3}, {0, 0, 5, 5, 2}, {0, 0, 5, 7, 7}, // t u v w
    {0, 0, 5, 2, 5}, {0, 5, 5, 3, 6}, {0, 7, 1, 2, 7}, {3, 2, 6, 2, 3}, // x y z {
    {2, 2, 2, 2, 2}, {6, 2, 3, 2, 6}, {0, 3, 6, 0, 0},                  // | } ~
}};

} // namespace

void draw_cell_font(int x, int y, std::string_view text, int scale) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const Glyph& glyph = GLYPHS[c >= 0x20 && c < 0x7F ? c - 0x20 : '?' - 0x20];
        for (int row = 0; row < CELL_FONT_HEIGHT; ++row)
            for (int column = 0; column < CELL_FONT_WIDTH; ++column) {
                if (!(glyph[row] & (4 >> column))) continue;
                if (scale == 1)
                    set_pixel(x + column, y + row);
                else
                    rectangle(FILL_INTERIOR, x + scale * column, y + scale * row,
                              x + scale * column + scale - 1, y + scale * row + scale - 1);
            }
        x += scale * (CELL_FONT_WIDTH + 1);
    }
}
