// Maze files named by the user, read whole and bounded.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "maze/maze.h"

// Maze files are 256 bytes, text mazes and cell lists a few kilobytes: this leaves room
// for notes around a drawing and stops a device or a huge file from being read.
constexpr std::size_t MAX_MAZE_INPUT_BYTES = 64 * 1024;

// Why a file gives no maze: it cannot be read, or a form's faults; or it is in no maze form
// at all (too large for one, or neither a binary maze, a drawing nor a cell list).
enum class NoMaze { unreadable, no_form };

// The whole regular file into bytes, or why not (and, when asked, of which kind): "a folder,
// not a maze file", "cannot open the file", "too large for a maze file: over 65536 bytes",
// "not a regular file ...".
std::optional<std::string> read_whole_file(const std::string& path, std::string& bytes,
                                           NoMaze* kind = nullptr);

// The maze of a file, of any size the readers take, repaired as the program repairs what it
// loads, or why the file holds none (and, when asked, of which kind). repaired tells whether
// the walls needed it.
bool read_run_maze(const std::string& path, Maze& maze, std::string& why, bool& repaired,
                   NoMaze* kind = nullptr);

// Whether a folder's file that gives no maze is passed over (with a note) rather than
// reported: it is in no maze form, and not named as a maze file is (.MAZ in any case).
bool passed_over_in_folder(const std::string& path, NoMaze kind);
