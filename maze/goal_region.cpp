// The goal region's cells, a bit per cell of the largest grid.
#include "maze/goal_region.h"

#include <bit>

GoalRegion GoalRegion::centre(Grid grid) {
    GoalRegion goal;
    for (int x = (grid.width - 1) / 2; x <= grid.width / 2; ++x)
        for (int y = (grid.height - 1) / 2; y <= grid.height / 2; ++y) goal.add(grid.cell_at(x, y));
    return goal;
}

void GoalRegion::add(Cell cell) {
    // Cell 136 is bit 8 of word 2. The 1 must be 64 bits wide, as the shift goes up to 63.
    if (cell < MAZE_CELLS_MAX) words_[cell / 64] |= std::uint64_t{1} << (cell % 64);
}

void GoalRegion::remove(Cell cell) {
    if (cell < MAZE_CELLS_MAX) words_[cell / 64] &= ~(std::uint64_t{1} << (cell % 64));
}

void GoalRegion::keep_below(int count) {
    for (int w = 0; w < static_cast<int>(words_.size()); ++w) {
        const int first = 64 * w;
        // With count 100, word 0 stays, word 1 keeps its low 36 bits and the words after it become
        // 0. The two tests hold the shift to 1 to 63; a shift by 64 would be undefined.
        if (count <= first)
            words_[w] = 0;
        else if (count < first + 64)
            words_[w] &= (std::uint64_t{1} << (count - first)) - 1;
    }
}

bool GoalRegion::empty() const {
    for (const std::uint64_t word : words_)
        if (word != 0) return false;
    return true;
}

int GoalRegion::size() const {
    int n = 0;
    for (const std::uint64_t word : words_) n += std::popcount(word);
    return n;
}

std::vector<Cell> GoalRegion::cells() const {
    std::vector<Cell> cells;
    // Clearing the lowest set bit after each round makes the next round yield the next higher
    // cell.
    for (int w = 0; w < static_cast<int>(words_.size()); ++w)
        for (std::uint64_t word = words_[w]; word != 0; word &= word - 1)
            cells.push_back(static_cast<Cell>(64 * w + std::countr_zero(word)));
    return cells;
}
