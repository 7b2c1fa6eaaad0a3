// Maze files as Load Maze reads them: up to 256 raw bytes over the maze in memory, then
// the repair. Whatever the file holds, the maze afterwards keeps every rule of a maze.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "maze/maze.h"
#include "screens/current_maze.h"

namespace {

bool has_wall(const Maze& maze, int x, int y, std::uint8_t side) {
    return (maze[16 * x + y] & side) != 0;
}

void check_rules(const Maze& maze) {
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 16; ++y) {
            FUZZ_CHECK(maze[16 * x + y] <= 15);
            if (x < 15)
                FUZZ_CHECK(has_wall(maze, x, y, WALL_EAST) == has_wall(maze, x + 1, y, WALL_WEST));
            if (y < 15)
                FUZZ_CHECK(has_wall(maze, x, y, WALL_NORTH) ==
                           has_wall(maze, x, y + 1, WALL_SOUTH));
        }
        FUZZ_CHECK(has_wall(maze, x, 0, WALL_SOUTH) && has_wall(maze, x, 15, WALL_NORTH));
        FUZZ_CHECK(has_wall(maze, 0, x, WALL_WEST) && has_wall(maze, 15, x, WALL_EAST));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    // The maze already in memory: a short file only replaces its first bytes.
    const std::uint8_t fill = input.byte();
    const std::string_view file = input.rest();
    for (std::size_t cell = 0; cell < current_maze.size(); ++cell)
        current_maze[cell] = static_cast<std::uint8_t>(fill + cell * 7);
    Maze expected = current_maze;
    for (std::size_t cell = 0; cell < expected.size() && cell < file.size(); ++cell)
        expected[cell] = static_cast<std::uint8_t>(file[cell]);
    repair_maze(expected);

    read_maze_file(fuzz::write_scratch(file, "FUZZ.MAZ"));
    FUZZ_CHECK(current_maze == expected);
    check_rules(current_maze);
    Maze again = current_maze;
    FUZZ_CHECK(!repair_maze(again));
    return 0;
}
