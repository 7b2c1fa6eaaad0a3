// Files the command-line companions read: maze files named by the user, and the data files
// of the run folder, found as the program finds them.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "maze/maze.h"

// Maze files are 256 bytes, text mazes and cell lists a few kilobytes: this leaves room
// for notes around a drawing and stops a device or a huge file from being read.
constexpr std::size_t MAX_MAZE_INPUT_BYTES = 64 * 1024;

// The whole regular file into bytes, or why not: "a folder, not a maze file", "cannot open
// the file", "too large for a maze file: over 65536 bytes", "not a regular file ...".
std::optional<std::string> read_whole_file(const std::string& path, std::string& bytes);

// The first folder that holds every one of the names (matched without regard to case): the
// folder of this tool (the run folder) or, for an installed tool, share/quorvan beside its
// bin folder. The current folder is never looked in.
std::optional<std::filesystem::path> find_data_folder(const char* argv0,
                                                      const std::vector<std::string>& names);

// A maze of the program's data (NEWMAZE.DAT, GENMAZE.DAT), found as find_data_folder finds
// it and read as the program reads it: up to 256 bytes over an empty maze, then repaired.
// False when it cannot be found or read.
bool read_data_maze(const char* argv0, const std::string& name, Maze& maze);
