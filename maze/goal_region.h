// The goal of a maze: a set of its cells, taken in cell order (by x, then by y), which is
// also the order that breaks ties between goal cells.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "maze/cell.h"

class GoalRegion {
  public:
    // The centre of the grid: columns (W - 1) / 2 to W / 2 and rows (H - 1) / 2 to H / 2,
    // four cells for even sides, fewer for odd ones. The program's GOAL_CELLS at 16 x 16.
    static GoalRegion centre(Grid grid);

    bool contains(Cell cell) const {
        return cell < MAZE_CELLS_MAX && (words_[cell / 64] >> (cell % 64) & 1) != 0;
    }
    // Cells past the largest grid are not taken.
    void add(Cell cell);
    void remove(Cell cell);
    // Leaves out every cell from the count on.
    void keep_below(int count);
    void clear() { words_.fill(0); }
    bool empty() const;
    int size() const;

    // Every cell of the region in cell order.
    std::vector<Cell> cells() const;

    friend bool operator==(const GoalRegion&, const GoalRegion&) = default;

  private:
    std::array<std::uint64_t, MAZE_CELLS_MAX / 64> words_{};
};
