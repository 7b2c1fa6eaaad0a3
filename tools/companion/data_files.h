// The companions' own files: the program file itself, and the data files of the run
// folder, found as the program finds them.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "maze/maze.h"

// The file of the running program, or argv0 where the system does not say.
std::filesystem::path own_program_path(const char* argv0);

// The first folder that holds every one of the names (matched without regard to case): the
// folder of this tool (the run folder) or, for an installed tool, share/quorvan beside its
// bin folder. The current folder is never looked in.
std::optional<std::filesystem::path> find_data_folder(const char* argv0,
                                                      const std::vector<std::string>& names);

// A maze of the program's data (NEWMAZE.DAT, GENMAZE.DAT), found as find_data_folder finds
// it and read as the program reads it: up to 256 bytes over an empty maze, then repaired.
// False when it cannot be found or read.
bool read_data_maze(const char* argv0, const std::string& name, Maze& maze);
