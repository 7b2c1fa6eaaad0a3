// Cell pictures drawn to the plan of the program's own.
#include "screens/cell_pictures.h"

#include <cstdint>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "media/picture.h"

namespace {

constexpr std::uint8_t WALL = 15;

// The planar picture layout of the pixels (one colour index each, row by row).
Picture encode(int size, const std::vector<std::uint8_t>& pixels) {
    const int strip = (size + 7) / 8;
    Picture picture(4 + static_cast<std::size_t>(4 * strip * size));
    picture[0] = static_cast<std::uint8_t>(size & 0xFF);
    picture[1] = static_cast<std::uint8_t>(size >> 8);
    picture[2] = picture[0];
    picture[3] = picture[1];
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t index = pixels[static_cast<std::size_t>(y * size + x)];
            for (int plane = 0; plane < 4; ++plane)
                if (index >> plane & 1)
                    picture[static_cast<std::size_t>(4 + (4 * y + plane) * strip + x / 8)] |=
                        static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    return picture;
}

} // namespace

Picture draw_cell_picture(int pitch, int band, int walls) {
    const int size = pitch + band;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size));
    const auto fill = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) pixels[static_cast<std::size_t>(y * size + x)] = WALL;
    };
    // A wall is the middle of its band, a pixel in from each edge once the band has three;
    // a post fills the square where two bands cross, less its corners from three on.
    const int inset = band >= 3 ? 1 : 0;
    const int from = inset, to = band - 1 - inset;
    for (const int top : {0, pitch})
        for (const int left : {0, pitch}) {
            fill(left + inset, top, left + band - 1 - inset, top + band - 1);
            fill(left, top + inset, left + band - 1, top + band - 1 - inset);
        }
    const int first = band, last = pitch - 1;
    if (walls & WALL_NORTH) fill(first, from, last, to);
    if (walls & WALL_SOUTH) fill(first, pitch + from, last, pitch + to);
    if (walls & WALL_WEST) fill(from, first, to, last);
    if (walls & WALL_EAST) fill(pitch + from, first, pitch + to, last);
    return encode(size, pixels);
}

CellPictures cell_pictures(const MazeLayout& layout) {
    CellPictures pictures;
    for (int walls = 0; walls < 16; ++walls)
        pictures[static_cast<std::size_t>(walls)] =
            layout.classic() ? load_picture("grid" + std::to_string(walls) + ".grd")
                             : draw_cell_picture(layout.pitch, layout.band, walls);
    return pictures;
}
