// Reading the maze files a companion is given.
#include "tools/companion/maze_input.h"

#include <cctype>

#include "base/file_read.h"
#include "maze/maze_formats.h"

std::optional<std::string> read_whole_file(const std::string& path, std::string& bytes,
                                           NoMaze* kind) {
    base::ReadResult read = base::read_file(path, MAX_MAZE_INPUT_BYTES);
    // The kind is set on success as well, as unreadable, so it means something only when a reason
    // is returned.
    if (kind)
        *kind = read.error == base::ReadError::too_large ? NoMaze::no_form : NoMaze::unreadable;
    switch (read.error) {
    case base::ReadError::none:
        bytes = std::move(read.bytes);
        return std::nullopt;
    case base::ReadError::missing:
        return "cannot open the file";
    case base::ReadError::folder:
        return "a folder, not a maze file";
    case base::ReadError::too_large: {
        std::string why = "too large for a maze file: over ";
        why += std::to_string(MAX_MAZE_INPUT_BYTES);
        why += " bytes";
        return why;
    }
    default:
        return base::describe(read.error);
    }
}

// On failure maze and repaired keep the values they came with, and only why and the kind are set.
// The walls are repaired in the caller's maze after it has been copied there.
bool read_run_maze(const std::string& path, Maze& maze, std::string& why, bool& repaired,
                   NoMaze* kind) {
    std::string bytes;
    if (const std::optional<std::string> unreadable = read_whole_file(path, bytes, kind)) {
        why = *unreadable;
        return false;
    }
    const MazeRead read = read_maze_bytes(bytes, path);
    if (read.error) {
        // Bytes that are in a maze form but have faults count as unreadable; others count as no
        // form, which lets passed_over_in_folder skip them.
        if (kind) *kind = in_a_maze_form(bytes) ? NoMaze::unreadable : NoMaze::no_form;
        const std::string detail = error_detail(*read.error);
        // The prefix is left off when the detail already says it, so the phrase does not appear
        // twice.
        why = detail.find("not a maze") == std::string::npos ? "not a maze: " + detail : detail;
        return false;
    }
    maze = read.maze;
    repaired = repair_maze(maze);
    return true;
}

bool passed_over_in_folder(const std::string& path, NoMaze kind) {
    if (kind != NoMaze::no_form) return false;
    // A path this short cannot end in ".maz", and the subtraction below would wrap round. Past
    // this check, "A.MAZ" is reported and "notes.txt" passed over.
    if (path.size() < 4) return true;
    std::string ext = path.substr(path.size() - 4);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be as plain char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext != ".maz";
}
