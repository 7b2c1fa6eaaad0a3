// The goal region's cells.
#include "maze/goal_region.h"

GoalRegion GoalRegion::centre(Grid grid) {
    GoalRegion goal;
    for (int x = (grid.width - 1) / 2; x <= grid.width / 2; ++x)
        for (int y = (grid.height - 1) / 2; y <= grid.height / 2; ++y) goal.add(grid.cell_at(x, y));
    return goal;
}

void GoalRegion::add(Cell cell) {
    if (cell < MAZE_CELLS_MAX) cells_.set(cell);
}

void GoalRegion::remove(Cell cell) {
    if (cell < MAZE_CELLS_MAX) cells_.reset(cell);
}

std::vector<Cell> GoalRegion::cells() const {
    std::vector<Cell> cells;
    cells.reserve(cells_.count());
    for (int c = 0; c < MAZE_CELLS_MAX; ++c)
        if (cells_.test(static_cast<std::size_t>(c))) cells.push_back(static_cast<Cell>(c));
    return cells;
}
