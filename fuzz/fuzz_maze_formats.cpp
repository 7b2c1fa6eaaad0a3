// The maze file forms of contest collections (binary, text drawing, cell list) and the
// soundness check over whatever they yield, at any size. A maze read in any form and drawn
// as text reads back from that text as the same drawing and goal, listed as cells reads back
// as the same walls, and the way its lines end does not matter.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "maze/maze_check.h"
#include "maze/maze_formats.h"

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

void check_read(const MazeRead& read) {
    if (read.error) {
        FUZZ_CHECK(!error_message(*read.error).empty());
        return;
    }
    const Maze& maze = read.maze;
    FUZZ_CHECK(maze.grid().fits());
    const MazeCheck check = check_maze(maze);
    FUZZ_CHECK(maze_is_sound(check) == maze_faults(check).empty());
    FUZZ_CHECK(check.goal_moves >= -1 && check.goal_moves < static_cast<int>(maze.size()));
    FUZZ_CHECK(check.goal_entrances >= 0 && check.goal_entrances <= 4 * maze.goal().size());

    const std::string text = format_text_maze(maze);
    const MazeRead back = read_text_maze(text, "drawn");
    FUZZ_CHECK(!back.error);
    FUZZ_CHECK(format_text_maze(back.maze) == text);
    FUZZ_CHECK(back.maze.grid() == maze.grid() && back.maze.goal() == maze.goal());

    const MazeRead listed = read_cell_list(format_cell_list(maze), "listed");
    FUZZ_CHECK(!listed.error && listed.maze.grid() == maze.grid());
    for (std::size_t c = 0; c < maze.size(); ++c) FUZZ_CHECK(listed.maze[c] == (maze[c] & 0x0F));
    FUZZ_CHECK(format_binary_maze(maze).has_value() == (maze.grid() == PROGRAM_GRID));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const MazeRead read = read_maze_bytes(bytes, "fuzz");
    check_read(read);
    if (!read.error && read.format == MazeFormat::binary) {
        // Taken byte for byte, faults and all.
        FUZZ_CHECK(size == MAZE_FILE_SIZE);
        FUZZ_CHECK(std::equal(read.maze.begin(), read.maze.end(), data));
    }
    if (!read.error && read.format != MazeFormat::binary) {
        // The same lines with the byte-order mark put in front or taken away, or ended by CR
        // alone, read alike.
        const std::string other_bom = bytes.substr(0, BOM.size()) == BOM
                                          ? std::string(bytes.substr(BOM.size()))
                                          : std::string(BOM) + std::string(bytes);
        std::string cr_only;
        for (std::size_t i = 0; i < size; ++i)
            if (!(bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r'))
                cr_only += bytes[i] == '\n' ? '\r' : bytes[i];
        for (const std::string& variant : {other_bom, cr_only}) {
            const MazeRead same = read_maze_bytes(variant, "fuzz");
            FUZZ_CHECK(!same.error && same.format == read.format && same.maze == read.maze);
        }
    }
    check_read(read_text_maze(bytes, "fuzz"));
    check_read(read_cell_list(bytes, "fuzz"));
    return 0;
}
