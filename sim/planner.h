// The route planner: what the mouse knows of the maze, the turn-weighted cost fill over it,
// the goal choice, route tracing, the next wall to check and the fast run's headings, over
// the true maze's grid and goal region. Everything lives in one Planner: two planners share
// nothing.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "maze/maze.h"

namespace sim {

constexpr std::int16_t UNREACHED = 0x7FFF;

// Cells from the far end (index 0) to the near end (index n); walked from n down to 0. A
// route visits no cell twice, so the largest grid's cells fill it.
using Route = std::array<Cell, MAZE_CELLS_MAX>;

struct Planner {
    // The mouse senses the true walls of the maze, which must outlive the planner, and
    // plans over its grid towards its goal region.
    explicit Planner(const Maze& true_walls);

    // A new run: the mouse knows the walls of `known` (of the same grid; for another, those
    // of starting_map) and has been nowhere. The other arrays keep what the last run left,
    // as the fill expects nothing of them.
    void start_run(const Maze& known);

    const Grid& grid() const { return maze->grid(); }
    bool is_goal(Cell cell) const { return maze->is_goal(cell); }

    // Learns the walls around the cell from the true maze and marks it visited.
    void sense_cell(Cell cell);

    // The cost fill over mouse_map from the origin with the heading the mouse shows there:
    // straight on 1, a quarter turn 3, straight back 6 (the first step only).
    void fill_costs(Cell origin, Heading heading);

    // After a fill: whether it reached a goal cell, the origin itself counting when it is one.
    bool goal_reachable() const;
    // The goal cell of lowest cost, the origin costing nothing when it is one; ties go to the
    // earlier cell in cell order (the start cell for a maze without goal cells).
    Cell pick_goal() const;

    // Writes the predecessor chain from `from` back to `stop`; returns the index of stop.
    std::int16_t trace_route(Route& path, Cell stop, Cell from) const;

    // The cheapest cell of a step of the route whose two cells are both unvisited; none when
    // every step has a visited cell at one end.
    std::optional<Cell> choose_probe_cell(const Route& path, std::int16_t n) const;

    // Entry headings along the route for the moves from path[n] towards path[0].
    void set_route_headings(const Route& path, std::int16_t n);

    // Whether the mouse may step from one cell to the other: neighbours, the side open in
    // mouse_map and inside the grid.
    bool step_open(Cell from, Cell to) const;

    // The number of cells the mouse has stood in this run.
    int visited_cells() const;

    const Maze* maze; // the true walls
    Maze mouse_map{}; // the walls the mouse knows
    // Indexed by cell number; entries past the grid's cells are never used.
    std::array<std::uint8_t, MAZE_CELLS_MAX> visited{}; // 1 where the mouse has stood this run
    std::array<std::int16_t, MAZE_CELLS_MAX> cost{};    // of the last fill; UNREACHED if not
    // The fill's queue of cells: the entries from 1 to fill_tail in the order queued,
    // fill_head the last one taken (the fill ends when it has taken them all). A cell may be
    // queued several times; the room doubles before an expansion could run past its end.
    std::vector<Cell> fill_queue;
    int fill_head = 0;
    int fill_tail = 0;
    std::array<Cell, MAZE_CELLS_MAX> predecessor{};      // where each cost last improved from
    std::array<Heading, MAZE_CELLS_MAX> entry_heading{}; // the heading of that step; the
                                                         // mouse's own cell its heading there

  private:
    struct Fill;
    void take_grid();
    // The boundary sides of each cell of the grid: the fill treats them as closed whatever
    // the map says.
    std::array<std::uint8_t, MAZE_CELLS_MAX> boundary_{};
    std::vector<Cell> goal_cells_; // the region's cells in cell order
    Cell fill_origin_ = START_CELL;
};

// What the mouse knows of a maze of the grid before it starts: the closed boundary and the
// start cell's east wall, which leaves the start open only to the north.
Maze starting_map(Grid grid);

} // namespace sim
