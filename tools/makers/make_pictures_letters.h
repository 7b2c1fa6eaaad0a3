// Block capitals for the title pictures: a 5 x 7 grid per letter, each grid square
// drawn as a block of pixels.
#pragma once
#include <string_view>

#include "make_pictures_canvas.h"

namespace pictures {

struct BlockFont {
    int block_width = 1;  // pixels per grid square, across
    int block_height = 1; // and down
    int gap = 1;          // pixels between letters
};

// Width and height in pixels of the text set in the font.
int text_width(std::string_view text, const BlockFont& font);
int text_height(const BlockFont& font);

// Draws the text with its top left at (x, y). Letters A-Z and space.
void draw_text(Canvas& canvas, int x, int y, std::string_view text, const BlockFont& font,
               std::uint8_t colour);

} // namespace pictures
