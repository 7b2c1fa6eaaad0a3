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

// Sides in the order the fill tries them.
constexpr std::array<std::uint8_t, 4> SIDE_ORDER = {HEADING_WEST, HEADING_SOUTH, HEADING_EAST,
                                                    HEADING_NORTH};

// Gives the cell a cheaper cost: queues it with the move that led there.
void improve(std::uint8_t cell, std::int16_t new_cost, std::uint8_t heading, std::uint8_t from) {
    cost[cell] = new_cost;
    ++fill_tail; // wraps 255 -> 0
    fill_queue[fill_tail] = cell;
    entry_heading[cell] = heading;
    predecessor[cell] = from;
}

void expand(std::uint8_t cell, std::int16_t c, std::uint8_t h, bool first) {
    if (!is_heading(h)) return;
    const std::uint8_t back = opposite(h);
    if (first && !(mouse_map[cell] & back) && inside_after(cell, back))
        improve(neighbour(cell, back), static_cast<std::int16_t>(c + 6), back, cell);
    // Never straight back the way in.
    const std::uint8_t walls = mouse_map[cell] | back;
    for (std::uint8_t side : SIDE_ORDER) {
        if ((walls & side) || !inside_after(cell, side)) continue;
        const auto step = static_cast<std::int16_t>(c + (side == h ? 1 : 3));
        const std::uint8_t next = neighbour(cell, side);
        if (cost[next] > step) improve(next, step, side, cell);
    }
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
    cost.fill(UNREACHED);
    for (std::uint8_t goal : GOAL_ORDER) predecessor[goal] = 0;
    fill_head = fill_tail = 0;
    // The origin's own cost stays UNREACHED: nothing leads back into it at a lower cost.
    expand(origin, 0, heading, true);
    while (fill_head != fill_tail) {
        ++fill_head;
        const std::uint8_t cell = fill_queue[fill_head];
        expand(cell, cost[cell], entry_heading[cell], false);
    }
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
