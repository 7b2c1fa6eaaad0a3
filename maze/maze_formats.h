// Maze files in the forms contest collections keep them: the 256-byte binary maze file, the
// text drawing (posts, wall dashes and bars, north border first) and the cell list
// ("X Y N E S W" per line). Pure functions over bytes: no file access, no printing.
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

MazeRead read_binary_maze(std::string_view bytes, std::string_view file_name);
// Posts 'o' or '+', walls of 1 to 3 characters between posts ('-' in any of them makes a
// wall), LF or CRLF line ends, anything after the 33rd line ignored, marks inside cells
// ignored. Both cells of an interior wall get its bit.
MazeRead read_text_maze(std::string_view bytes, std::string_view file_name);
// One line per cell, in any order, each cell once; x from the west, y from the south,
// wall flags 0 or 1. Each cell takes exactly the bits of its own line.
MazeRead read_cell_list(std::string_view bytes, std::string_view file_name);

// The text form: 33 lines of 65 characters ending in LF, 'o' posts, "---" and '|' walls,
// 'S' in the start cell and 'G' in the four goal cells. A wall is drawn where either of
// its cells records it; bits above the four wall bits are not shown.
std::string format_text_maze(const Maze& maze);

const char* format_name(MazeFormat format);
