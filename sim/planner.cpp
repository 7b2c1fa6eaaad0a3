// The route planner over fixed arrays: no allocation, one pass per planning step.
#include "sim/planner.h"

#include <utility>

namespace sim {

namespace {

// A route index never past the last entry of a route.
std::int16_t clamp_index(std::int16_t n) {
    return n > 255 ? 255 : n;
}

// The boundary sides of each cell: the fill treats them as closed whatever the map says.
constexpr std::array<std::uint8_t, 256> BOUNDARY = [] {
    std::array<std::uint8_t, 256> sides{};
    for (int c = 0; c < 256; ++c)
        for (Heading side : HEADINGS)
            if (!inside_after(static_cast<Cell>(c), side)) sides[c] |= wall_bit(side);
    return sides;
}();

// The fill's working state: the planner's arrays, the ring's tail, and the cost each cell
// had when it was last expanded.
struct Fill {
    Planner& p;
    std::uint8_t tail = 0;
    std::array<std::int16_t, 256> expanded_cost{};

    // Gives the cell a cheaper cost: queues it with the move that led there.
    void improve(Cell cell, std::int16_t new_cost, Heading heading, Cell from) {
        p.cost[cell] = new_cost;
        ++tail; // wraps 255 -> 0
        p.fill_queue[tail] = cell;
        p.entry_heading[cell] = heading;
        p.predecessor[cell] = from;
    }

    // One side of an expansion: a step straight on costs 1, after a quarter turn 3.
    void try_side(Cell cell, std::uint8_t closed, Heading side, std::int16_t c, Heading h) {
        if (closed & wall_bit(side)) return;
        const auto step = static_cast<std::int16_t>(c + (side == h ? 1 : 3));
        const Cell next = neighbour(cell, side);
        if (p.cost[next] > step) improve(next, step, side, cell);
    }

    void expand(Cell cell, std::int16_t c, Heading h, bool first) {
        const Heading back = opposite(h);
        if (back == Heading::none) return; // not a heading code: nothing to expand
        const std::uint8_t closed = p.mouse_map[cell] | BOUNDARY[cell];
        if (first && !(closed & wall_bit(back)))
            improve(neighbour(cell, back), static_cast<std::int16_t>(c + 6), back, cell);
        // Never straight back the way in; sides in the order west, south, east, north.
        const auto walls = static_cast<std::uint8_t>(closed | wall_bit(back));
        try_side(cell, walls, Heading::west, c, h);
        try_side(cell, walls, Heading::south, c, h);
        try_side(cell, walls, Heading::east, c, h);
        try_side(cell, walls, Heading::north, c, h);
    }
};

} // namespace

void Planner::start_run(const Maze& known) {
    mouse_map = known;
    visited.fill(0);
}

void Planner::sense_cell(Cell cell) {
    const Maze& walls = *maze;
    mouse_map[cell] = walls[cell];
    visited[cell] = 1;
    // Each neighbour gains only the wall it shares with this cell.
    for (Heading side : HEADINGS) {
        if (!inside_after(cell, side)) continue;
        const Cell next = neighbour(cell, side);
        mouse_map[next] |= walls[next] & wall_bit(opposite(side));
    }
}

void Planner::fill_costs(Cell origin, Heading heading) {
    // Every improvement lowers a cost, so a cell taken out again at the cost of its last
    // expansion has the same heading too, and its neighbours' costs have only fallen since:
    // expanding it again would change nothing, and is skipped.
    Fill fill{*this};
    fill.expanded_cost.fill(-1);
    cost.fill(UNREACHED);
    for (Cell goal : GOAL_CELLS) predecessor[goal] = 0;
    std::uint8_t head = 0;
    // The origin's own cost stays UNREACHED: nothing leads back into it at a lower cost.
    fill.expand(origin, 0, heading, true);
    while (head != fill.tail) {
        ++head;
        const Cell cell = fill_queue[head];
        if (fill.expanded_cost[cell] == cost[cell]) continue;
        fill.expanded_cost[cell] = cost[cell];
        fill.expand(cell, cost[cell], entry_heading[cell], false);
    }
    fill_head = head;
    fill_tail = fill.tail;
}

bool Planner::goal_reachable() const {
    for (Cell goal : GOAL_CELLS)
        if (predecessor[goal] != 0) return true;
    return false;
}

Cell Planner::pick_goal() const {
    std::array<Cell, 4> cells = GOAL_CELLS;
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

std::int16_t Planner::trace_route(Route& path, Cell stop, Cell from) const {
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

Cell Planner::choose_probe_cell(const Route& path, std::int16_t n) const {
    std::int16_t best = UNREACHED;
    Cell result = 0;
    for (std::int16_t k = clamp_index(n); k >= 1; --k) {
        const Cell d = path[k], e = path[k - 1];
        if (visited[d] || visited[e]) continue; // the wall between them is known
        Cell candidate = e;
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

void Planner::set_route_headings(const Route& path, std::int16_t n) {
    for (std::int16_t k = clamp_index(n); k >= 1; --k) {
        const Cell a = path[k - 1], b = path[k];
        const Heading heading = heading_of_move(b, a);
        if (heading != Heading::none) entry_heading[a] = heading;
    }
}

bool Planner::step_open(Cell from, Cell to) const {
    // The grid test keeps a step from column 15 to the next column's foot out even where a
    // map lacks its boundary wall.
    const Heading side = heading_of_move(from, to);
    return side != Heading::none && !has_wall(mouse_map, from, side);
}

} // namespace sim
