// Files the command-line companions read: maze files named by the user, and the data files
// of the run folder, found as the program finds them.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The whole file into bytes, or why not: "a folder, not a maze file", "cannot open the
// file" or "cannot read the file".
std::optional<std::string> read_whole_file(const std::string& path, std::string& bytes);

// The first folder that holds every one of the names (matched without regard to case): the
// folder of this tool (the run folder) or, for an installed tool, share/quorvan beside its
// bin folder. The current folder is never looked in.
std::optional<std::filesystem::path> find_data_folder(const char* argv0,
                                                      const std::vector<std::string>& names);
