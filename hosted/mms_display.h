// What a hosted mouse draws on the maze: cell colours, cell text and the walls it believes in.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "maze/maze.h"

namespace hosted {

// Up to 10 characters: two rows of five.
constexpr int CELL_TEXT_MAX = 10;
struct CellText {
    std::uint8_t length = 0;
    std::array<char, CELL_TEXT_MAX> chars{};
    std::string_view view() const { return {chars.data(), length}; }
};

// One entry a cell of the maze's grid, by cell number.
struct Display {
    explicit Display(const Grid& grid = PROGRAM_GRID)
        : colour(static_cast<std::size_t>(grid.cells())),
          text(static_cast<std::size_t>(grid.cells())), believed(grid) {}

    std::vector<char> colour; // the protocol's colour letter, 0 for none
    std::vector<CellText> text;
    Maze believed;                // wall bits the mouse has set, both sides of each wall
    std::uint64_t generation = 0; // grows with every change above
};

// The colour letters: k b a c g o r w y B C A G O R V Y.
bool is_colour_letter(char letter);

} // namespace hosted
