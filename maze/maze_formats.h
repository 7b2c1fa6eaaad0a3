// Maze files in the forms contest collections keep them: the 256-byte binary maze file of a
// 16 x 16 maze, and at any size the text drawing (posts, wall dashes and bars, north border
// first, 'G' in the goal cells) and the cell list ("X Y N E S W" per line). Pure functions
// over bytes: no file access, no printing.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "maze/maze.h"

constexpr std::size_t MAZE_FILE_SIZE = 256;

enum class MazeFormat { binary, text, cell_list };

// Why some bytes are no readable maze: the file as the caller named it, the 1-based line
// of a text form (0 when the fault is not on one line) and what is wrong.
struct MazeError {
    std::string file;
    int line = 0;
    std::string what;
};

// "line 5: what" or just "what".
std::string error_detail(const MazeError& error);
// "FILE: line 5: what" or "FILE: what".
std::string error_message(const MazeError& error);

struct MazeRead {
    Maze maze{};
    MazeFormat format = MazeFormat::binary;
    std::optional<MazeError> error; // set when the bytes hold no maze
};

// Recognises the form from the content and reads it. A binary maze is taken byte for
// byte, faults and all, so that they can be checked; only its size must be 256.
MazeRead read_maze_bytes(std::string_view bytes, std::string_view file_name);

// Whether the bytes are in one of the forms at all, faults and all: 256 bytes that are not all
// text, or text whose first line begins a drawing or a cell list.
bool in_a_maze_form(std::string_view bytes);

MazeRead read_binary_maze(std::string_view bytes, std::string_view file_name);
// Posts 'o' or '+', walls of 1 to 3 characters between posts ('-' in any of them makes a
// wall), LF or CRLF line ends. The north border gives the width; the grid goes on for as
// many rows as a line of cells and a post line follow, and anything after its south border
// is ignored. A 'G' inside a cell marks a goal cell; without any the goal is the centre.
// Other marks inside cells ('S' for the start among them) are ignored. Both cells of an
// interior wall get its bit.
MazeRead read_text_maze(std::string_view bytes, std::string_view file_name);
// One line per cell, in any order, each cell once; x from the west, y from the south,
// wall flags 0 or 1. The maze is as wide and as tall as its cells furthest east and north,
// and every cell of it must be given. Each cell takes exactly the bits of its own line; the
// goal is the centre.
MazeRead read_cell_list(std::string_view bytes, std::string_view file_name);

// The text form: 2 H + 1 lines of 4 W + 1 characters ending in LF, 'o' posts, "---" and '|'
// walls, 'S' in the start cell and 'G' in each goal cell ("S G" where the start is one).
// A wall is drawn where either of its cells records it; bits above the four wall bits are
// not shown.
std::string format_text_maze(const Maze& maze);
// The cell list: one line "X Y N E S W" per cell in cell order, each flag 0 or 1.
std::string format_cell_list(const Maze& maze);
// The 256 bytes of a 16 x 16 maze as they are; none for a maze of any other size.
std::optional<std::string> format_binary_maze(const Maze& maze);
// Whether a form keeps the maze's goal region: the text form always, the binary maze file
// and the cell list only the centre, which is what reading them gives.
bool form_holds_goal(MazeFormat format, const Maze& maze);

const char* format_name(MazeFormat format);
