// The route planner over fixed arrays: no allocation, one pass per planning step.
#include "sim/planner.h"

std::array<std::uint8_t, 256> visited{};
std::array<std::int16_t, 256> cost{};
std::array<std::uint8_t, 256> fill_queue{};
std::uint8_t fill_head = 0;
std::uint8_t fill_tail = 0;
std::array<std::uint8_t, 256> predecessor{};
std::array<std::uint8_t, 256> entry_heading{};

namespace {

// A route index never past the last entry of a route.
std::int16_t clamp_index(std::int16_t n) {
    return n > 255 ? 255 : n;
}

// The goal cells in the order pick_goal breaks ties by.
constexpr std::array<std::uint8_t, 4> GOAL_ORDER = {0x77, 0x78, 0x87, 0x88};

// The boundary sides of each cell: the fill treats them as closed whatever the map says.
constexpr std::array<std::uint8_t, 256> BOUNDARY = [] {
    std::array<std::uint8_t, 256> sides{};
    for (int c = 0; c < 256; ++c) {
        const int x = c / 16, y = c % 16;
        sides[c] =
            static_cast<std::uint8_t>((y == 15 ? HEADING_NORTH : 0) | (x == 15 ? HEADING_EAST : 0) |
                                      (y == 0 ? HEADING_SOUTH : 0) | (x == 0 ? HEADING_WEST : 0));
    }
    return sides;
}();

// Cell-number step of a move with each heading code, and the opposite heading (0 for a
// value that is no heading code).
constexpr std::array<int, 9> STEP = {0, +1, +16, 0, -1, 0, 0, 0, -16};
constexpr std::array<std::uint8_t, 16> BACK = {
    0, HEADING_SOUTH, HEADING_WEST, 0, HEADING_NORTH, 0, 0, 0, HEADING_EAST};

// Gives the cell a cheaper cost: queues it with the move that led there. The tail is the
// fill's local copy (stores through byte arrays would otherwise reload a global one).
void improve(std::uint8_t& tail, std::uint8_t cell, std::int16_t new_cost, std::uint8_t heading,
             std::uint8_t from) {
    cost[cell] = new_cost;
    ++tail; // wraps 255 -> 0
    fill_queue[tail] = cell;
    entry_heading[cell] = heading;
    predecessor[cell] = from;
}

// One side of an expansion: a step straight on costs 1, after a quarter turn 3.
inline void try_side(std::uint8_t& tail, std::uint8_t cell, std::uint8_t closed, std::uint8_t side,
                     std::int16_t c, std::uint8_t h) {
    if (closed & side) return;
    const auto step = static_cast<std::int16_t>(c + (side == h ? 1 : 3));
    const auto next = static_cast<std::uint8_t>(cell + STEP[side]);
    if (cost[next] > step) improve(tail, next, step, side, cell);
}

void expand(std::uint8_t& tail, std::uint8_t cell, std::int16_t c, std::uint8_t h, bool first) {
    const std::uint8_t back = h < 16 ? BACK[h] : 0;
    if (back == 0) return; // not a heading code: nothing to expand
    const std::uint8_t closed = mouse_map[cell] | BOUNDARY[cell];
    if (first && !(closed & back))
        improve(tail, static_cast<std::uint8_t>(cell + STEP[back]),
                static_cast<std::int16_t>(c + 6), back, cell);
    // Never straight back the way in; sides in the order west, south, east, north.
    const auto walls = static_cast<std::uint8_t>(closed | back);
    try_side(tail, cell, walls, HEADING_WEST, c, h);
    try_side(tail, cell, walls, HEADING_SOUTH, c, h);
    try_side(tail, cell, walls, HEADING_EAST, c, h);
    try_side(tail, cell, walls, HEADING_NORTH, c, h);
}

} // namespace

void sense_cell(std::uint8_t cell) {
    const int x = cell / 16, y = cell % 16;
    mouse_map[cell] = current_maze[cell];
    visited[cell] = 1;
    // Each neighbour gains only the wall it shares with this cell.
    if (x != 0) mouse_map[cell - 16] |= current_maze[cell - 16] & WALL_EAST;
    if (x != 15) mouse_map[cell + 16] |= current_maze[cell + 16] & WALL_WEST;
    if (y != 0) mouse_map[cell - 1] |= current_maze[cell - 1] & WALL_NORTH;
    if (y != 15) mouse_map[cell + 1] |= current_maze[cell + 1] & WALL_SOUTH;
}

void fill_costs(std::uint8_t origin, std::uint8_t heading) {
    // The cost each cell had when it was last expanded in this fill. Every improvement
    // lowers a cost, so a cell taken out again at the same cost has the same heading too,
    // and its neighbours' costs have only fallen since: expanding it again would change
    // nothing, and is skipped.
    static std::array<std::int16_t, 256> expanded_cost;
    expanded_cost.fill(-1);
    cost.fill(UNREACHED);
    for (std::uint8_t goal : GOAL_ORDER) predecessor[goal] = 0;
    std::uint8_t head = 0, tail = 0;
    // The origin's own cost stays UNREACHED: nothing leads back into it at a lower cost.
    expand(tail, origin, 0, heading, true);
    while (head != tail) {
        ++head;
        const std::uint8_t cell = fill_queue[head];
        if (expanded_cost[cell] == cost[cell]) continue;
        expanded_cost[cell] = cost[cell];
        expand(tail, cell, cost[cell], entry_heading[cell], false);
    }
    fill_head = head;
    fill_tail = tail;
}

bool goal_reachable() {
    for (std::uint8_t goal : GOAL_ORDER)
        if (predecessor[goal] != 0) return true;
    return false;
}

std::uint8_t pick_goal() {
    std::array<std::uint8_t, 4> cells = GOAL_ORDER;
    std::array<std::int16_t, 4> costs{};
    for (int i = 0; i < 4; ++i) costs[i] = cost[cells[i]];
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            if (costs[i] > costs[j]) {
                std::swap(costs[i], costs[j]);
                std::swap(cells[i], cells[j]);
            }
        }
    }
    return cells[0];
}

std::int16_t trace_route(route& path, std::uint8_t stop, std::uint8_t from) {
    // Only cells the last fill reached lead back to stop; a chain through stale entries
    // could circle, so the walk ends when the route is full, with stop never written.
    std::int16_t i = 0;
    for (;;) {
        path[i] = from;
        if (from == stop || i == static_cast<std::int16_t>(path.size()) - 1) return i;
        from = predecessor[from];
        ++i;
    }
}

std::uint8_t choose_probe_cell(const route& path, std::int16_t n) {
    std::int16_t best = UNREACHED;
    std::uint8_t result = 0;
    for (std::int16_t k = clamp_index(n); k >= 1; --k) {
        const std::uint8_t d = path[k], e = path[k - 1];
        if (visited[d] || visited[e]) continue; // the wall between them is known
        std::uint8_t candidate = e;
        std::int16_t value = cost[e];
        if (cost[d] < cost[e]) {
            candidate = d;
            value = cost[d];
        }
        if (value < best) {
            best = value;
            result = candidate;
        }
    }
    return result;
}

void set_route_headings(const route& path, std::int16_t n) {
    for (std::int16_t k = clamp_index(n); k >= 1; --k) {
        const std::uint8_t a = path[k - 1], b = path[k];
        const std::uint8_t heading = heading_of_move(b, a);
        if (heading != 0) entry_heading[a] = heading;
    }
}
