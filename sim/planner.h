// The route planner: what the mouse knows of the maze, the turn-weighted cost fill over it,
// the goal choice, route tracing, the next wall to check and the fast run's headings.
#pragma once
#include <array>
#include <cstdint>

#include "maze/maze.h"

// Heading codes: the wall bit of the side a move leaves its cell by.
constexpr std::uint8_t HEADING_NORTH = WALL_NORTH;
constexpr std::uint8_t HEADING_EAST = WALL_EAST;
constexpr std::uint8_t HEADING_SOUTH = WALL_SOUTH;
constexpr std::uint8_t HEADING_WEST = WALL_WEST;

constexpr std::int16_t UNREACHED = 0x7FFF;

// What a run phase returns when the user stops the run.
constexpr std::uint8_t RUN_ABORTED = 0xFF;

// Cells from the far end (index 0) to the near end (index n); walked from n down to 0.
using route = std::array<std::uint8_t, 256>;

extern std::array<std::uint8_t, 256> visited;
extern std::array<std::int16_t, 256> cost;
extern std::array<std::uint8_t, 256> fill_queue; // ring; entries go after the tail
extern std::uint8_t fill_head;
extern std::uint8_t fill_tail;
extern std::array<std::uint8_t, 256> predecessor;
extern std::array<std::uint8_t, 256> entry_heading;

constexpr bool is_heading(std::uint8_t heading) {
    return heading == HEADING_NORTH || heading == HEADING_EAST || heading == HEADING_SOUTH ||
           heading == HEADING_WEST;
}

// North and south swap, east and west swap; anything else gives 0.
constexpr std::uint8_t opposite(std::uint8_t heading) {
    switch (heading) {
    case HEADING_NORTH:
        return HEADING_SOUTH;
    case HEADING_EAST:
        return HEADING_WEST;
    case HEADING_SOUTH:
        return HEADING_NORTH;
    case HEADING_WEST:
        return HEADING_EAST;
    default:
        return 0;
    }
}

// The heading of the move from a cell to its neighbour, 0 when the two are not neighbours.
constexpr std::uint8_t heading_of_move(std::uint8_t from, std::uint8_t to) {
    const int fx = from / 16, fy = from % 16, tx = to / 16, ty = to % 16;
    if (fx == tx && ty == fy + 1) return HEADING_NORTH;
    if (fx == tx && ty == fy - 1) return HEADING_SOUTH;
    if (fy == ty && tx == fx + 1) return HEADING_EAST;
    if (fy == ty && tx == fx - 1) return HEADING_WEST;
    return 0;
}

// Whether a move with the heading stays inside the grid.
constexpr bool inside_after(std::uint8_t cell, std::uint8_t heading) {
    switch (heading) {
    case HEADING_NORTH:
        return cell % 16 != 15;
    case HEADING_EAST:
        return cell / 16 != 15;
    case HEADING_SOUTH:
        return cell % 16 != 0;
    case HEADING_WEST:
        return cell / 16 != 0;
    default:
        return false;
    }
}

// The neighbour a move with the heading reaches; the caller keeps inside the grid.
constexpr std::uint8_t neighbour(std::uint8_t cell, std::uint8_t heading) {
    switch (heading) {
    case HEADING_NORTH:
        return static_cast<std::uint8_t>(cell + 1);
    case HEADING_EAST:
        return static_cast<std::uint8_t>(cell + 16);
    case HEADING_SOUTH:
        return static_cast<std::uint8_t>(cell - 1);
    case HEADING_WEST:
        return static_cast<std::uint8_t>(cell - 16);
    default:
        return cell;
    }
}

// Learns the walls around the cell from current_maze and marks it visited.
void sense_cell(std::uint8_t cell);

// The cost fill over mouse_map from the origin with the heading the mouse shows there:
// straight on 1, a quarter turn 3, straight back 6 (the first step only).
void fill_costs(std::uint8_t origin, std::uint8_t heading);

bool goal_reachable();
std::uint8_t pick_goal();

// Writes the predecessor chain from `from` back to `stop`; returns the index of stop.
std::int16_t trace_route(route& path, std::uint8_t stop, std::uint8_t from);

// The cheapest cell of a step of the route whose two cells are both unvisited, 0 if none.
std::uint8_t choose_probe_cell(const route& path, std::int16_t n);

// Entry headings along the route for the moves from path[n] towards path[0].
void set_route_headings(const route& path, std::int16_t n);
