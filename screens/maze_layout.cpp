// The pitch of a maze's cells: the largest that fits its longer side into the maze area.
#include "screens/maze_layout.h"

#include <algorithm>

namespace {

constexpr int AREA_LEFT = 25, AREA_TOP = 37, AREA_SIZE = 405;
// Few cells are not blown up past twice the program's pitch.
constexpr int MAX_PITCH = 50;

// A fifth of the pitch, from 1 to 5 pixels.
int band_of(int pitch) {
    return std::clamp((pitch + 2) / 5, 1, 5);
}

} // namespace

MazeLayout MazeLayout::of(const Grid& grid) {
    const int side = std::max(grid.width, grid.height);
    int pitch = MAX_PITCH;
    while (pitch > 1 && side * pitch + band_of(pitch) > AREA_SIZE) --pitch;
    MazeLayout layout;
    layout.grid = grid;
    layout.pitch = pitch;
    layout.band = band_of(pitch);
    const int width = grid.width * pitch + layout.band;
    const int height = grid.height * pitch + layout.band;
    layout.left = AREA_LEFT + (AREA_SIZE - width) / 2;
    layout.top = AREA_TOP + (AREA_SIZE - height) / 2 + (grid.height - 1) * pitch;
    return layout;
}
