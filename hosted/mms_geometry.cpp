// Which headings the walls block at a half-step position, and moves along them.
#include "hosted/mms_geometry.h"

namespace hosted {
namespace {

// A wall of cell (x, y); a cell beyond the maze has none.
bool wall(const Maze& walls, int x, int y, std::uint8_t side) {
    const Grid& grid = walls.grid();
    return grid.contains(x, y) && (walls[grid.cell_at(x, y)] & side) != 0;
}

} // namespace

Way way_from(int sx, int sy, Direction heading) {
    const bool odd_x = sx % 2 != 0, odd_y = sy % 2 != 0;
    const auto through = [](int x, int y, std::uint8_t side) { return Way{false, {x, y, side}}; };
    if (odd_x && odd_y) { // a cell centre: only the four sides lead out
        if (is_diagonal(heading)) return Way{true, {}};
        return through(sx / 2, sy / 2, wall_bit(heading_of(heading)));
    }
    if (!odd_x && odd_y) { // on a west/east side
        const int east = sx / 2, west = sx / 2 - 1, y = sy / 2;
        switch (heading) {
        case Direction::east:
        case Direction::west:
            return Way{};
        case Direction::north_east:
            return through(east, y, WALL_NORTH);
        case Direction::south_east:
            return through(east, y, WALL_SOUTH);
        case Direction::north_west:
            return through(west, y, WALL_NORTH);
        case Direction::south_west:
            return through(west, y, WALL_SOUTH);
        default:
            return Way{true, {}}; // north and south run along the side
        }
    }
    if (odd_x && !odd_y) { // on a south/north side
        const int x = sx / 2, north = sy / 2, south = sy / 2 - 1;
        switch (heading) {
        case Direction::north:
        case Direction::south:
            return Way{};
        case Direction::north_east:
            return through(x, north, WALL_EAST);
        case Direction::north_west:
            return through(x, north, WALL_WEST);
        case Direction::south_east:
            return through(x, south, WALL_EAST);
        case Direction::south_west:
            return through(x, south, WALL_WEST);
        default:
            return Way{true, {}}; // east and west run along the side
        }
    }
    return Way{true, {}}; // a corner post: no position
}

bool heading_blocked(const Maze& walls, int sx, int sy, Direction heading) {
    const Way way = way_from(sx, sy, heading);
    return way.closed || (way.wall.side != 0 && wall(walls, way.wall.x, way.wall.y, way.wall.side));
}

std::optional<WallSide> wall_ahead(const Maze& walls, const Pose& pose) {
    const Way way = way_from(pose.sx, pose.sy, pose.heading);
    if (way.closed || way.wall.side == 0 || !wall(walls, way.wall.x, way.wall.y, way.wall.side))
        return std::nullopt;
    return way.wall;
}

bool step_open(const Maze& walls, int sx, int sy, Direction heading) {
    if (heading_blocked(walls, sx, sy, heading)) return false;
    const int nx = sx + step_x(heading), ny = sy + step_y(heading);
    return nx > 0 && nx < 2 * walls.width() && ny > 0 && ny < 2 * walls.height();
}

bool wall_within(const Maze& walls, const Pose& pose, Direction heading, std::int64_t n) {
    int sx = pose.sx, sy = pose.sy;
    for (std::int64_t i = 0;; ++i) {
        if (!step_open(walls, sx, sy, heading)) return true;
        if (i + 1 >= n) return false;
        sx += step_x(heading);
        sy += step_y(heading);
    }
}

Cell step_cell(const Grid& grid, int sx, int sy, Direction heading) {
    // The half-step's midpoint, in quarter steps, lies inside exactly one cell.
    const int qx = 2 * sx + step_x(heading), qy = 2 * sy + step_y(heading);
    return grid.cell_at(qx / 4, qy / 4);
}

Drive drive(const Maze& walls, Pose& pose, std::int64_t half_steps, CellSet* passed) {
    Drive out;
    while (out.driven < half_steps && step_open(walls, pose.sx, pose.sy, pose.heading)) {
        if (passed) passed->set(step_cell(walls.grid(), pose.sx, pose.sy, pose.heading));
        pose.sx += step_x(pose.heading);
        pose.sy += step_y(pose.heading);
        ++out.driven;
    }
    out.crashed = out.driven < half_steps || half_steps < 1;
    return out;
}

} // namespace hosted
