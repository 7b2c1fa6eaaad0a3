// The route planner: what the mouse knows of the maze, the turn-weighted cost fill over it,
// the goal choice, route tracing, the next wall to check and the fast run's headings.
// Everything lives in one Planner: two planners share nothing.
#pragma once
#include <array>
#include <cstdint>

#include "maze/maze.h"

namespace sim {

constexpr std::int16_t UNREACHED = 0x7FFF;

// Cells from the far end (index 0) to the near end (index n); walked from n down to 0.
using Route = std::array<Cell, 256>;

struct Planner {
    // The mouse senses the true walls of the maze, which must outlive the planner.
    explicit Planner(const Maze& true_walls) : maze(&true_walls) {}

    // A new run: the mouse knows the walls of `known` (the empty maze) and has been nowhere.
    // The other arrays keep what the last run left, as the fill expects nothing of them.
    void start_run(const Maze& known);

    // Learns the walls around the cell from the true maze and marks it visited.
    void sense_cell(Cell cell);

    // The cost fill over mouse_map from the origin with the heading the mouse shows there:
    // straight on 1, a quarter turn 3, straight back 6 (the first step only).
    void fill_costs(Cell origin, Heading heading);

    bool goal_reachable() const;
    Cell pick_goal() const;

    // Writes the predecessor chain from `from` back to `stop`; returns the index of stop.
    std::int16_t trace_route(Route& path, Cell stop, Cell from) const;

    // The cheapest cell of a step of the route whose two cells are both unvisited, 0 if none.
    Cell choose_probe_cell(const Route& path, std::int16_t n) const;

    // Entry headings along the route for the moves from path[n] towards path[0].
    void set_route_headings(const Route& path, std::int16_t n);

    // Whether the mouse may step from one cell to the other: neighbours, the side open in
    // mouse_map and inside the grid.
    bool step_open(Cell from, Cell to) const;

    const Maze* maze;                        // the true walls
    Maze mouse_map{};                        // the walls the mouse knows
    std::array<std::uint8_t, 256> visited{}; // 1 where the mouse has stood this run
    std::array<std::int16_t, 256> cost{};    // of the last fill; UNREACHED if not reached
    std::array<Cell, 256> fill_queue{};      // ring; entries go after the tail
    std::uint8_t fill_head = 0;
    std::uint8_t fill_tail = 0;
    std::array<Cell, 256> predecessor{};      // where each cell's cost last improved from
    std::array<Heading, 256> entry_heading{}; // the heading of that step; the mouse's own
};

} // namespace sim
