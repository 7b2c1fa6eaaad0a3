// The route planner over fixed arrays: no allocation, one pass per planning step, save for the
// fill's queue when it first needs more room.
#include "sim/planner.h"

#include <algorithm>

namespace sim {

namespace {

// A route index never past the last entry of a route.
std::int16_t clamp_index(std::int16_t n) {
    constexpr auto last = static_cast<std::int16_t>(std::tuple_size_v<Route> - 1);
    return n > last ? last : n;
}

// The queue's room at first: at 16 x 16 a fill queues a few hundred cells.
constexpr std::size_t FIRST_QUEUE_ROOM = 1024;

// The queue's room doubled (or made), its entries kept where they are.
Cell* grow(std::vector<Cell>& queue) {
    queue.resize(std::max(2 * queue.size(), FIRST_QUEUE_ROOM));
    return queue.data();
}

} // namespace

// The fill's working state: the planner's arrays, the queue's ends, and the cost each cell
// had when it was last expanded.
struct Planner::Fill {
    explicit Fill(Planner& planner)
        : p(planner), height(planner.grid().height), queue(planner.fill_queue.data()),
          room(static_cast<int>(planner.fill_queue.size())) {}

    // An expansion queues at most this many cells: three sides, and the step back first.
    static constexpr int MOST_QUEUED = 4;

    Planner& p;
    const int height;
    Cell* queue;
    int room;
    int head = 0, tail = 0; // the entries queued are 1 to tail; head, the last one taken
    std::array<std::int16_t, MAZE_CELLS_MAX> expanded_cost; // set for the grid's cells

    Cell neighbour(Cell cell, Heading side) const {
        return static_cast<Cell>(cell + height * step_x(side) + step_y(side));
    }

    // Before an expansion: room for everything it can queue.
    void make_room() {
        if (tail + MOST_QUEUED < room) [[likely]]
            return;
        queue = grow(p.fill_queue);
        room = static_cast<int>(p.fill_queue.size());
    }

    // Gives the cell a cheaper cost: queues it with the move that led there.
    void improve(Cell cell, std::int16_t new_cost, Heading heading, Cell from) {
        p.cost[cell] = new_cost;
        queue[++tail] = cell;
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

    // The first expansion's step straight back, before its other sides.
    void step_back(Cell cell, std::int16_t c, Heading h) {
        const Heading back = opposite(h);
        if (back == Heading::none) return;
        if (!((p.mouse_map[cell] | p.boundary_[cell]) & wall_bit(back)))
            improve(neighbour(cell, back), static_cast<std::int16_t>(c + 6), back, cell);
    }

    void expand(Cell cell, std::int16_t c, Heading h) {
        const Heading back = opposite(h);
        if (back == Heading::none) return; // not a heading code: nothing to expand
        const std::uint8_t closed = p.mouse_map[cell] | p.boundary_[cell];
        // Never straight back the way in; sides in the order west, south, east, north.
        const auto walls = static_cast<std::uint8_t>(closed | wall_bit(back));
        try_side(cell, walls, Heading::west, c, h);
        try_side(cell, walls, Heading::south, c, h);
        try_side(cell, walls, Heading::east, c, h);
        try_side(cell, walls, Heading::north, c, h);
    }
};

Planner::Planner(const Maze& true_walls) : maze(&true_walls), fill_queue(FIRST_QUEUE_ROOM) {
    take_grid();
}

void Planner::take_grid() {
    const Grid& g = grid();
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y)
            boundary_[g.cell_at(x, y)] = static_cast<std::uint8_t>(
                (y == g.height - 1 ? WALL_NORTH : 0) | (x == g.width - 1 ? WALL_EAST : 0) |
                (y == 0 ? WALL_SOUTH : 0) | (x == 0 ? WALL_WEST : 0));
    goal_cells_ = maze->goal().cells();
}

void Planner::start_run(const Maze& known) {
    take_grid();
    mouse_map = known.grid() == grid() ? known : starting_map(grid());
    visited.fill(0);
}

void Planner::sense_cell(Cell cell) {
    const Maze& walls = *maze;
    mouse_map[cell] = walls[cell];
    visited[cell] = 1;
    // Each neighbour gains only the wall it shares with this cell.
    for (Heading side : HEADINGS) {
        if (boundary_[cell] & wall_bit(side)) continue;
        const Cell next = grid().neighbour(cell, side);
        mouse_map[next] |= walls[next] & wall_bit(opposite(side));
    }
}

void Planner::fill_costs(Cell origin, Heading heading) {
    // Every improvement lowers a cost, so a cell taken out again at the cost of its last
    // expansion has the same heading too, and its neighbours' costs have only fallen since:
    // expanding it again would change nothing, and is skipped.
    Fill fill(*this);
    const int cells = grid().cells();
    // In blocks of a fixed length, which compile to wide stores; the largest grid's cells are
    // a whole number of blocks.
    constexpr int BLOCK = 16;
    static_assert(MAZE_CELLS_MAX % BLOCK == 0);
    for (int at = 0; at < cells; at += BLOCK) {
        std::fill_n(fill.expanded_cost.begin() + at, BLOCK, std::int16_t{-1});
        std::fill_n(cost.begin() + at, BLOCK, UNREACHED);
    }
    // An unreached goal cell leads straight back to the start, never along stale entries.
    for (Cell goal : goal_cells_) predecessor[goal] = START_CELL;
    fill_origin_ = origin;
    // The origin is expanded first, with cost 0; its own cost stays UNREACHED, as nothing
    // leads back into it at a lower cost.
    fill.make_room();
    fill.step_back(origin, 0, heading);
    Cell cell = origin;
    std::int16_t c = 0;
    Heading h = heading;
    for (;;) {
        fill.expand(cell, c, h);
        do {
            if (fill.head == fill.tail) {
                fill_head = fill.head;
                fill_tail = fill.tail;
                return;
            }
            cell = fill.queue[++fill.head];
        } while (fill.expanded_cost[cell] == cost[cell]);
        c = fill.expanded_cost[cell] = cost[cell];
        h = entry_heading[cell];
        fill.make_room();
    }
}

bool Planner::goal_reachable() const {
    if (is_goal(fill_origin_)) return true;
    return std::any_of(goal_cells_.begin(), goal_cells_.end(),
                       [&](Cell goal) { return cost[goal] != UNREACHED; });
}

Cell Planner::pick_goal() const {
    if (is_goal(fill_origin_)) return fill_origin_;
    if (goal_cells_.empty()) return START_CELL;
    Cell best = goal_cells_.front();
    for (Cell goal : goal_cells_)
        if (cost[goal] < cost[best]) best = goal;
    return best;
}

std::int16_t Planner::trace_route(Route& path, Cell stop, Cell from) const {
    // Only cells the last fill reached lead back to stop; a chain through stale entries
    // could circle, so the walk ends when it has as many cells as the grid, with stop never
    // written.
    const auto last = static_cast<std::int16_t>(
        std::min<std::size_t>(path.size(), static_cast<std::size_t>(grid().cells())) - 1);
    std::int16_t i = 0;
    for (;;) {
        path[i] = from;
        if (from == stop || i == last) return i;
        from = predecessor[from];
        ++i;
    }
}

std::optional<Cell> Planner::choose_probe_cell(const Route& path, std::int16_t n) const {
    std::int16_t best = UNREACHED;
    std::optional<Cell> result;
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
        const Heading heading = grid().heading_of_move(b, a);
        if (heading != Heading::none) entry_heading[a] = heading;
    }
}

bool Planner::step_open(Cell from, Cell to) const {
    // The grid test keeps a step from the top of a column to the next column's foot out even
    // where a map lacks its boundary wall.
    const Heading side = grid().heading_of_move(from, to);
    return side != Heading::none && !has_wall(mouse_map, from, side);
}

int Planner::visited_cells() const {
    return static_cast<int>(std::count_if(visited.begin(), visited.begin() + grid().cells(),
                                          [](std::uint8_t v) { return v != 0; }));
}

Maze starting_map(Grid grid) {
    Maze map(grid);
    repair_maze(map);
    set_wall(map, 0, 0, WALL_EAST);
    return map;
}

} // namespace sim
