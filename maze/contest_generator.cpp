// The contest-style maze generator's steps, as its header describes them.
#include "maze/contest_generator.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// SplitMix64: a 64-bit state stepped by a constant and mixed on the way out.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // The sum wraps modulo 2^64 and is all that state_ keeps; the mixing works on the copy z and
    // never feeds back into the sequence.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 to n - 1, for n >= 1.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

  private:
    std::uint64_t state_;
};

// Which part of the maze each cell belongs to while it is built.
enum class Part : std::uint8_t { rest, goal, moat, start };

// The steps must run in the order generate_contest_maze calls them: the marks in part steer the
// later steps, and all draws come from one random stream, so another order or number of draws
// gives a seed another maze.
struct Builder {
    Maze maze;
    const Grid grid;
    Random random;
    std::vector<Part> part;
    std::vector<bool> in_tree;

    // maze is declared before part and in_tree and so is built first, which lets them take their
    // length from it.
    Builder(Grid g, std::uint64_t seed)
        : maze(g), grid(g), random(seed), part(maze.size(), Part::rest),
          in_tree(maze.size(), false) {}

    void open(Cell cell, Heading side) {
        clear_wall(maze, grid.cell_x(cell), grid.cell_y(cell), wall_bit(side));
    }

    bool standing(Cell cell, Heading side) const { return has_wall(maze, cell, side); }

    void close_everything() {
        for (int x = 0; x < grid.width; ++x)
            for (int y = 0; y < grid.height; ++y) {
                // North and east of each cell reach every interior wall once, as set_wall writes
                // both cells. It leaves the boundary alone, so repair_maze closes that afterwards.
                set_wall(maze, x, y, WALL_NORTH);
                set_wall(maze, x, y, WALL_EAST);
            }
        repair_maze(maze);
    }

    // Step 1 and 2: the goal and the moat round it.
    void mark_goal_and_moat() {
        // Start and goal are marked before the moat, which takes only rest cells and so overwrites
        // neither. On a 5 x 5 grid the goal is (2, 2) and the moat lies in columns and rows 1 to
        // 3, clear of the start.
        part[START_CELL] = Part::start;
        for (const Cell cell : maze.goal().cells()) part[cell] = Part::goal;
        for (const Cell cell : maze.goal().cells())
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = grid.cell_x(cell) + dx, y = grid.cell_y(cell) + dy;
                    if (!grid.contains(x, y)) continue;
                    const Cell near = grid.cell_at(x, y);
                    if (part[near] == Part::rest) part[near] = Part::moat;
                }
        for (Cell cell = 0; cell < maze.size(); ++cell)
            for (Heading side : {Heading::north, Heading::east}) {
                if (!grid.inside_after(cell, side)) continue;
                const Part a = part[cell], b = part[grid.neighbour(cell, side)];
                if ((a == Part::goal && b == Part::goal) || (a == Part::moat && b == Part::moat))
                    open(cell, side);
            }
    }

    // Step 3: the growing tree from the moat.
    void grow_tree() {
        std::vector<Cell> growing;
        for (Cell cell = 0; cell < maze.size(); ++cell)
            if (part[cell] == Part::moat) {
                in_tree[cell] = true;
                growing.push_back(cell);
            }
        while (!growing.empty()) {
            const std::size_t i =
                random.below(4) != 0 ? growing.size() - 1 : random.below(growing.size());
            const Cell cell = growing[i];
            Heading free[4];
            std::size_t n = 0;
            for (Heading side : HEADINGS) {
                if (!grid.inside_after(cell, side)) continue;
                const Cell next = grid.neighbour(cell, side);
                // Goal and start cells are not rest, so the tree never opens a wall into them;
                // in_tree keeps a cell from joining twice, which would close a loop.
                if (part[next] == Part::rest && !in_tree[next]) free[n++] = side;
            }
            if (n == 0) {
                // Erasing keeps the others in joining order, so the last element stays the newest;
                // filling the gap from the back would upset the choice of the cell to grow.
                growing.erase(growing.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            const Heading side = free[random.below(n)];
            const Cell next = grid.neighbour(cell, side);
            open(cell, side);
            in_tree[next] = true;
            growing.push_back(next);
        }
    }

    // Step 4: the start and the goal's entrance.
    void open_start_and_entrance() {
        open(START_CELL, Heading::north);
        std::vector<std::pair<Cell, Heading>> sides;
        for (const Cell cell : maze.goal().cells())
            for (Heading side : HEADINGS)
                if (grid.inside_after(cell, side) && part[grid.neighbour(cell, side)] == Part::moat)
                    sides.emplace_back(cell, side);
        // A grid that fits has moat on every outer side of the goal, so sides is not empty and the
        // draw has its n >= 1: 4 sides for a goal of one cell, 8 for four cells.
        const auto [cell, side] = sides[random.below(sides.size())];
        open(cell, side);
    }

    // The walls meeting at the post at the south-west corner of (x, y), x 0 to W and y 0 to
    // H; the boundary counts as walls.
    int walls_at_post(int x, int y) const {
        const bool west_edge = x == 0 || x == grid.width, south_edge = y == 0 || y == grid.height;
        // boundary is tested before standing, so a post on the east or north edge never asks for a
        // cell outside the grid. The corner post (0, 0) has only its north and east segments, both
        // boundary, and counts 2.
        const auto segment = [&](bool exists, bool boundary, int cx, int cy, Heading side) {
            if (!exists) return 0;
            return boundary || standing(grid.cell_at(cx, cy), side) ? 1 : 0;
        };
        return segment(y < grid.height, west_edge, x, y, Heading::west) +  // north
               segment(y > 0, west_edge, x, y - 1, Heading::west) +        // south
               segment(x < grid.width, south_edge, x, y, Heading::south) + // east
               segment(x > 0, south_edge, x - 1, y, Heading::south);       // west
    }

    // Step 5: loops.
    void open_loops() {
        std::vector<std::pair<Cell, Heading>> walls;
        for (Cell cell = 0; cell < maze.size(); ++cell)
            for (Heading side : {Heading::north, Heading::east}) {
                if (!grid.inside_after(cell, side) || !standing(cell, side)) continue;
                const Part a = part[cell], b = part[grid.neighbour(cell, side)];
                // Leaving these out keeps the goal at one entrance and the start open to the north
                // only.
                if (a == Part::goal || b == Part::goal || a == Part::start || b == Part::start)
                    continue;
                walls.emplace_back(cell, side);
            }
        // 16 x 16 cells give 8 loops; 5 x 5 give 25 / 32 = 0, raised to 1.
        int loops = std::max(1, grid.cells() / 32);
        while (loops > 0 && !walls.empty()) {
            const std::size_t i = random.below(walls.size());
            const auto [cell, side] = walls[i];
            // The drawn wall leaves the list whether or not it opens. A refused wall needs no
            // second try: walls only come down here, so the counts at its posts cannot rise again.
            walls[i] = walls.back();
            walls.pop_back();
            // The two posts of the wall: a north wall runs west to east along y + 1, an east
            // wall south to north along x + 1.
            const int x = grid.cell_x(cell), y = grid.cell_y(cell);
            const bool north = side == Heading::north;
            // The north wall of (3, 4) has the posts (3, 5) and (4, 5), its east wall (4, 4) and
            // (4, 5).
            const int ax = north ? x : x + 1, ay = north ? y + 1 : y;
            const int bx = x + 1, by = y + 1;
            // The wall itself still stands and is counted at both posts, so 2 means that one other
            // wall remains there.
            if (walls_at_post(ax, ay) < 2 || walls_at_post(bx, by) < 2) continue;
            open(cell, side);
            --loops;
        }
    }
};

} // namespace

bool contest_maze_fits(Grid grid) {
    return grid.fits() && grid.width >= CONTEST_SIDE_MIN && grid.height >= CONTEST_SIDE_MIN;
}

Maze generate_contest_maze(Grid grid, std::uint64_t seed) {
    if (!contest_maze_fits(grid))
        throw std::invalid_argument("a contest maze has 5 to 64 cells a side");
    Builder b(grid, seed);
    b.close_everything();
    b.mark_goal_and_moat();
    b.grow_tree();
    b.open_start_and_entrance();
    b.open_loops();
    return b.maze;
}
