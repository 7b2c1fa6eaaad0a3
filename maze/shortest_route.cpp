// Dijkstra over (cell, heading) states of the true maze.
#include "maze/shortest_route.h"

#include <climits>
#include <functional>
#include <queue>
#include <utility>

namespace {

int opposite_index(int i) {
    return heading_index(opposite(HEADINGS[i]));
}

// The neighbour through side i, or -1 when the side is a wall or the boundary.
int open_neighbour(const Maze& maze, Cell cell, int i) {
    const Heading side = HEADINGS[i];
    if (!maze.grid().inside_after(cell, side)) return -1;
    const Cell next = maze.grid().neighbour(cell, side);
    if (has_wall(maze, cell, side) || has_wall(maze, next, opposite(side))) return -1;
    return next;
}

// Packs cell and heading into one index: cell 17 with heading index 2 is 17 * 4 + 2 = 70, and 70 /
// 4 and 70 % 4 give both back. The search and the walk back along came_from unpack it this way, so
// the three must change together.
int state_of(int cell, int heading) {
    return cell * 4 + heading;
}

} // namespace

ShortestRoute find_shortest_route(const Maze& maze) {
    const std::size_t states = maze.size() * 4;
    std::vector<int> best(states, INT_MAX);
    std::vector<int> came_from(states, -1);
    using entry = std::pair<int, int>; // cost, state
    std::priority_queue<entry, std::vector<entry>, std::greater<>> queue;
    const int start = state_of(START_CELL, heading_index(Heading::north));
    best[start] = 0;
    queue.push({0, start});
    while (!queue.empty()) {
        const auto [c, state] = queue.top();
        queue.pop();
        // The queue cannot lower the cost of an entry it holds, so a state that improves is pushed
        // again. The older, dearer entry surfaces later and is dropped here.
        if (c > best[state]) continue;
        const int cell = state / 4, h = state % 4;
        // Facing north in the start cell, the way back leaves the maze: no half turns.
        for (int i = 0; i < 4; ++i) {
            if (i == opposite_index(h)) continue;
            const int next = open_neighbour(maze, static_cast<Cell>(cell), i);
            if (next < 0) continue;
            const int step = c + (i == h ? STEP_STRAIGHT : STEP_QUARTER_TURN);
            const int to = state_of(next, i);
            // Equal costs are rejected too, so the first predecessor found stays and a state is
            // queued again only for a real gain.
            if (step >= best[to]) continue;
            best[to] = step;
            came_from[to] = state;
            queue.push({step, to});
        }
    }

    ShortestRoute result;
    int end = -1;
    for (const Cell goal : maze.goal().cells())
        for (int h = 0; h < 4; ++h) {
            const int state = state_of(goal, h);
            if (best[state] == INT_MAX) continue;
            if (end < 0 || best[state] < best[end]) end = state;
        }
    if (end < 0) return result;
    result.cost = best[end];
    // The start state ends the walk: its cost is 0 and each step adds at least 1, so nothing
    // replaces its -1 in came_from. Inserting at the front turns the backward walk into
    // start-to-goal order.
    for (int state = end; state >= 0; state = came_from[state])
        result.cells.insert(result.cells.begin(), static_cast<Cell>(state / 4));
    return result;
}

// Adds up moves without looking at walls. On a grid 16 cells high, the cells 0, 1, 2, 18 walked
// from a north heading cost 1 + 1 + 3 = 5, the last move being a quarter turn to the east. An
// empty list or a single cell costs 0.
int route_cost(const std::vector<Cell>& cells, Heading heading, const Grid& grid) {
    int h = heading_index(heading), total = 0;
    if (h < 0) return -1;
    for (std::size_t k = 1; k < cells.size(); ++k) {
        const int i = heading_index(grid.heading_of_move(cells[k - 1], cells[k]));
        if (i < 0) return -1;
        total += i == h                   ? STEP_STRAIGHT
                 : i == opposite_index(h) ? STEP_HALF_TURN
                                          : STEP_QUARTER_TURN;
        h = i;
    }
    return total;
}
