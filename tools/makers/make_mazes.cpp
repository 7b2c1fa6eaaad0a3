// make_mazes: writes the maze templates and the sample mazes of the run folder.
//
//   make_mazes OUTPUT_FOLDER [TEXT_MAZE...]
//
// Writes NEWMAZE.DAT, GENMAZE.DAT and MAZ/*.MAZ: the samples drawn below, and one NAME.MAZ for
// each text maze NAME.txt given (33 lines of 65 characters, as below). Each holds 256 wall
// bytes in cell order
// (cell 16 x + y, column 0 from south to north first); a wall byte has bit 1 north,
// 2 east, 4 south, 8 west, and every interior wall is recorded in both of its cells.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint8_t NORTH = 1;
constexpr std::uint8_t EAST = 2;
constexpr std::uint8_t SOUTH = 4;
constexpr std::uint8_t WEST = 8;
constexpr int SIZE = 16;

using Maze = std::array<std::uint8_t, SIZE * SIZE>;

int cell(int x, int y) {
    return SIZE * x + y;
}

// The wall on one side of a cell, in both cells it separates (or the boundary).
void put_wall(Maze& maze, int x, int y, std::uint8_t side, bool present) {
    const auto apply = [&](int cx, int cy, std::uint8_t bit) {
        auto& walls = maze[static_cast<std::size_t>(cell(cx, cy))];
        walls = present ? walls | bit : walls & ~bit;
    };
    apply(x, y, side);
    if (side == NORTH && y + 1 < SIZE) apply(x, y + 1, SOUTH);
    if (side == SOUTH && y > 0) apply(x, y - 1, NORTH);
    if (side == EAST && x + 1 < SIZE) apply(x + 1, y, WEST);
    if (side == WEST && x > 0) apply(x - 1, y, EAST);
}

Maze closed_boundary() {
    Maze maze{};
    for (int i = 0; i < SIZE; ++i) {
        put_wall(maze, i, 0, SOUTH, true);
        put_wall(maze, i, SIZE - 1, NORTH, true);
        put_wall(maze, 0, i, WEST, true);
        put_wall(maze, SIZE - 1, i, EAST, true);
    }
    return maze;
}

// The walls every maze has and the mouse knows before it starts: the boundary, and the
// start cell's east wall, which leaves the start open only to the north.
Maze empty_maze() {
    Maze maze = closed_boundary();
    put_wall(maze, 0, 0, EAST, true);
    return maze;
}

// Sample mazes in the text form of the public maze collections: 33 lines of 65
// characters, north first; 'o' posts, "---" and '|' walls, 'S' and 'G' mark start and goal.
using MazeText = std::array<std::string_view, 2 * SIZE + 1>;

struct Sample {
    const char* file;
    MazeText text;
};

// A classic maze: one way to the goal, entered from the south.
constexpr MazeText CLASSIC = {
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
    "|       |                       |               |           |   |",
    "o---o   o   o---o---o   o   o---o   o---o   o   o---o   o   o   o",
    "|       |   |   |       |   |       |       |           |       |",
    "o   o---o   o   o   o---o   o   o---o   o---o---o---o---o---o---o",
    "|       |       |   |       |   |   |       |                   |",
    "o---o   o---o   o   o---o   o   o   o---o   o   o---o---o---o   o",
    "|       |       |       |   |   |       |       |       |       |",
    "o   o   o   o---o---o   o---o   o   o   o---o---o   o---o   o   o",
    "|   |   |   |       |           |   |       |       |       |   |",
    "o   o   o   o   o   o---o---o---o---o   o   o---o   o   o---o---o",
    "|   |   |   |   |       |               |   |       |           |",
    "o   o   o   o   o---o   o   o---o---o---o   o   o   o---o---o   o",
    "|   |   |       |   |   |   |           |       |   |       |   |",
    "o   o---o---o---o   o   o   o---o---o   o---o---o   o---o   o   o",
    "|               |       |   | G   G |           |   |       |   |",
    "o   o---o   o---o   o---o   o   o   o   o---o   o   o   o   o   o",
    "|       |       |   |       | G   G |   |       |       |   |   |",
    "o---o   o---o   o   o   o---o   o---o   o   o---o---o---o   o   o",
    "|           |   |   |           |       |                   |   |",
    "o---o---o---o   o   o   o---o   o   o---o---o---o---o---o   o   o",
    "|           |   |   |       |   |               |       |   |   |",
    "o   o---o   o   o   o---o---o   o---o---o---o---o   o   o   o   o",
    "|   |       |               |   |                   |   |   |   |",
    "o   o   o---o---o---o---o   o   o   o---o---o---o---o   o   o   o",
    "|   |   |               |       |   |           |       |   |   |",
    "o   o   o   o---o---o   o---o   o   o   o---o   o   o---o---o   o",
    "|   |       |       |       |   |   |       |       |           |",
    "o   o---o---o   o   o---o   o---o   o---o   o---o---o---o   o   o",
    "|   |       |   |       |       |   |   |   |           |   |   |",
    "o   o   o---o   o   o---o---o   o   o   o   o   o---o   o   o   o",
    "| S |           |                   |           |           |   |",
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
};

// Many ways round: the shortest is not the first one the mouse finds.
constexpr MazeText LOOPS = {
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
    "|       |                       |               |               |",
    "o   o---o   o---o   o---o---o   o   o   o---o   o   o---o---o   o",
    "|   |           |               |   |   |       |               |",
    "o   o   o---o---o   o   o---o---o   o   o   o---o---o   o---o   o",
    "|           |       |   |               |               |       |",
    "o---o---o---o   o   o   o   o---o---o   o---o---o---o---o   o---o",
    "|               |       |           |           |       |       |",
    "o   o---o   o   o---o---o   o---o   o---o---o   o   o   o---o   o",
    "|           |   |               |   |               |           |",
    "o   o---o   o---o   o---o---o   o   o---o   o---o---o   o   o---o",
    "|   |   |   |               |   |       |       |       |   |   |",
    "o   o   o   o   o---o---o   o   o---o   o   o   o   o---o   o   o",
    "|   |           |                   |       |   |       |   |   |",
    "o   o   o---o---o   o---o---o---o   o---o---o   o---o   o   o   o",
    "|   |       |   |           | G   G |           |   |       |   |",
    "o   o   o   o   o---o---o   o   o   o   o---o---o   o   o   o   o",
    "|       |       |       |   | G   G |   |           |   |       |",
    "o---o---o---o   o---o   o   o---o---o   o---o---o   o   o---o---o",
    "|           |                       |           |   |           |",
    "o   o---o   o   o---o---o---o---o   o   o---o   o   o---o---o   o",
    "|   |   |       |       |                   |       |           |",
    "o   o   o---o---o   o   o   o   o   o   o---o   o   o   o   o   o",
    "|   |               |       |   |   |   |       |       |   |   |",
    "o   o   o---o---o   o   o   o   o---o   o   o   o---o   o   o   o",
    "|       |               |   |       |       |           |   |   |",
    "o---o   o   o---o---o   o   o---o   o   o---o---o---o   o   o---o",
    "|               |   |       |   |   |   |   |       |   |       |",
    "o   o   o   o   o   o---o---o   o   o   o   o   o   o---o---o   o",
    "|   |   |   |           |           |       |   |       |       |",
    "o   o   o---o   o   o---o   o---o   o   o---o   o---o   o   o   o",
    "| S |           |                               |           |   |",
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
};

// Diagonal staircases, entered from the west.
constexpr MazeText STAIRS = {
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
    "|       |       |               |       |               |       |",
    "o   o   o   o   o   o---o   o---o   o   o   o---o   o---o   o---o",
    "|   |       |       |       |       |       |       |       |   |",
    "o---o   o   o   o---o   o---o   o---o   o---o   o---o   o---o   o",
    "|       |       |       |       |       |       |       |       |",
    "o   o---o   o---o   o   o   o---o   o---o   o---o   o---o   o---o",
    "|   |       |       |               |       |       |       |   |",
    "o---o   o---o   o---o   o---o   o---o   o---o   o---o   o---o   o",
    "|       |       |               |       |       |               |",
    "o   o---o   o---o   o---o   o---o   o---o   o---o   o---o   o---o",
    "|   |               |       |       |       |       |       |   |",
    "o---o   o---o   o---o   o---o   o   o   o---o   o---o   o---o   o",
    "|       |       |       |       |       |       |       |       |",
    "o   o---o   o---o   o---o   o---o---o---o   o   o   o   o   o---o",
    "|   |       |       |       | G   G |       |       |       |   |",
    "o---o   o---o   o---o   o---o   o   o   o---o   o---o   o---o   o",
    "|       |       |       |     G   G |   |       |       |       |",
    "o   o---o   o---o   o---o   o---o---o---o   o---o   o---o   o---o",
    "|   |       |               |       |       |       |       |   |",
    "o---o   o---o   o---o   o---o   o---o   o---o   o---o   o---o   o",
    "|       |       |       |       |       |       |       |       |",
    "o   o---o   o---o   o---o   o---o   o---o   o---o   o---o   o---o",
    "|   |       |               |       |       |       |           |",
    "o---o   o---o   o---o   o---o   o---o   o---o   o---o   o---o   o",
    "|       |       |       |       |       |               |       |",
    "o   o---o   o---o   o---o   o---o   o---o   o---o   o---o   o---o",
    "|   |       |               |       |       |       |       |   |",
    "o---o   o---o   o---o   o---o   o---o   o---o   o---o   o---o   o",
    "|       |       |       |       |       |       |       |       |",
    "o   o---o   o---o   o---o   o   o   o---o   o---o   o   o   o   o",
    "| S |       |               |       |       |       |       |   |",
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
};

// One corridor winding ring by ring into the goal.
constexpr MazeText SPIRAL = {
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
    "|                                                               |",
    "o   o---o---o---o---o---o---o---o---o---o---o---o---o---o---o   o",
    "|   |                                                       |   |",
    "o   o   o---o---o---o---o---o---o---o---o---o---o---o---o   o   o",
    "|   |   |                                               |   |   |",
    "o   o   o   o---o---o---o---o---o---o---o---o---o---o   o   o   o",
    "|   |   |   |                                       |   |   |   |",
    "o   o   o   o   o---o---o---o---o---o---o---o---o   o   o   o   o",
    "|   |   |   |   |                               |   |   |   |   |",
    "o   o   o   o   o   o---o---o---o---o---o---o   o   o   o   o   o",
    "|   |   |   |   |   |                       |   |   |   |   |   |",
    "o   o   o   o   o   o   o---o---o---o---o   o   o   o   o   o   o",
    "|   |   |   |   |   |   |               |   |   |   |   |   |   |",
    "o   o   o   o   o   o   o   o---o---o   o   o   o   o   o   o   o",
    "|   |   |   |   |   |   |   | G   G |   |   |   |   |   |   |   |",
    "o   o   o   o   o   o   o   o   o   o   o   o   o   o   o   o   o",
    "|   |   |   |   |   |   |   | G   G |   |   |   |   |   |   |   |",
    "o   o   o   o   o   o   o   o   o---o   o   o   o   o   o   o   o",
    "|   |   |   |   |   |   |   |           |   |   |   |   |   |   |",
    "o   o   o   o   o   o   o   o---o---o---o   o   o   o   o   o   o",
    "|   |   |   |   |   |   |                   |   |   |   |   |   |",
    "o   o   o   o   o   o   o---o---o---o---o---o   o   o   o   o   o",
    "|   |   |   |   |   |                           |   |   |   |   |",
    "o   o   o   o   o   o---o---o---o---o---o---o---o   o   o   o   o",
    "|   |   |   |   |                                   |   |   |   |",
    "o   o   o   o   o---o---o---o---o---o---o---o---o---o   o   o   o",
    "|   |   |   |                                           |   |   |",
    "o   o   o   o---o---o---o---o---o---o---o---o---o---o---o   o   o",
    "|   |   |                                                   |   |",
    "o   o   o---o---o---o---o---o---o---o---o---o---o---o---o---o   o",
    "| S |                                                           |",
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
};

const std::array<Sample, 4> SAMPLES{{
    {"CLASSIC.MAZ", CLASSIC},
    {"LOOPS.MAZ", LOOPS},
    {"STAIRS.MAZ", STAIRS},
    {"SPIRAL.MAZ", SPIRAL},
}};

Maze parse_maze_text(const MazeText& text, const std::string& name) {
    for (const auto line : text)
        if (line.size() != 4 * SIZE + 1) throw std::runtime_error(name + ": line not 65 wide");
    Maze maze{};
    for (int y = 0; y < SIZE; ++y) {
        const std::size_t above = static_cast<std::size_t>(2 * (SIZE - 1 - y));
        for (int x = 0; x < SIZE; ++x) {
            const std::size_t middle = static_cast<std::size_t>(4 * x + 2);
            std::uint8_t walls = 0;
            if (text[above][middle] == '-') walls |= NORTH;
            if (text[above + 1][middle + 2] == '|') walls |= EAST;
            if (text[above + 2][middle] == '-') walls |= SOUTH;
            if (text[above + 1][middle - 2] == '|') walls |= WEST;
            maze[static_cast<std::size_t>(cell(x, y))] = walls;
        }
    }
    return maze;
}

// Closed boundary, start open only to the north, every goal cell reachable.
void check_sample(const Maze& maze, const std::string& name) {
    const auto walls = [&](int x, int y) { return maze[static_cast<std::size_t>(cell(x, y))]; };
    for (int i = 0; i < SIZE; ++i)
        if (!(walls(i, 0) & SOUTH) || !(walls(i, SIZE - 1) & NORTH) || !(walls(0, i) & WEST) ||
            !(walls(SIZE - 1, i) & EAST))
            throw std::runtime_error(name + ": boundary not closed");
    if (walls(0, 0) != (EAST | SOUTH | WEST))
        throw std::runtime_error(name + ": start not open north");
    std::vector<bool> reached(SIZE * SIZE);
    std::vector<int> queue{0};
    reached[0] = true;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const int x = queue[next] / SIZE;
        const int y = queue[next] % SIZE;
        const auto visit = [&](std::uint8_t side, int nx, int ny) {
            if (walls(x, y) & side) return;
            const int n = cell(nx, ny);
            if (!reached[static_cast<std::size_t>(n)]) {
                reached[static_cast<std::size_t>(n)] = true;
                queue.push_back(n);
            }
        };
        visit(NORTH, x, y + 1);
        visit(EAST, x + 1, y);
        visit(SOUTH, x, y - 1);
        visit(WEST, x - 1, y);
    }
    for (const int goal : {0x77, 0x78, 0x87, 0x88})
        if (!reached[static_cast<std::size_t>(goal)])
            throw std::runtime_error(name + ": goal cut off");
}

// The base maze the generator works on. The generator opens walls at its junctions and then
// adds walls where three segments at a post are missing; some walls it can never open (the
// start cell's, those along the edge rows and columns, those between the cells beside the
// goal), so those openings are drawn here, and the goal is closed: a junction or the
// generator's last step opens its one entrance.
//
// One route leads from the start to every cell beside the goal over walls that an added
// wall can never close: each lies where the passes add nothing (east sides in row 0 and in
// columns 6 to 8, north sides in column 15 and beside the goal), or at a post that keeps a
// wall no junction opens, or at a post whose segment beyond is open, so that the post gets
// its other segment. It runs along rows 0 and 1, up column 9, round the goal and into
// (9, 8) from the east. So the goal can be reached in every maze the generator makes, whatever the
// seed and the number of junctions. The rest is a maze with few loops, which the
// junctions' openings and the added walls vary.
constexpr MazeText GENERATOR_BASE = {
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
    "|           |           |   |   |   |               |           |",
    "o   o---o   o   o   o   o   o   o   o   o---o---o   o---o---o   o",
    "|               |   |   |               |       |   |           |",
    "o   o---o---o---o   o---o---o---o---o---o---o   o   o---o---o   o",
    "|   |   |       |           |               |                   |",
    "o   o   o---o   o---o---o---o   o---o   o   o---o---o---o   o---o",
    "|   |   |       |           |   |       |       |       |   |   |",
    "o   o   o   o   o---o   o---o---o   o---o   o   o   o   o   o   o",
    "|           |               |       |       |   |   |   |   |   |",
    "o---o   o---o   o---o---o   o---o   o---o   o---o   o   o   o   o",
    "|   |   |           |                   |           |           |",
    "o   o---o---o   o---o---o---o   o---o   o---o   o---o---o---o---o",
    "|                   |   |       |           |           |       |",
    "o---o---o   o---o   o   o   o---o---o---o   o   o   o   o---o   o",
    "|       |   |       |   |   | G   G |       |   |   |           |",
    "o---o   o   o   o---o   o   o   o   o---o---o---o---o---o---o   o",
    "|       |   |   |       |   | G   G |           |           |   |",
    "o   o   o   o   o   o   o   o---o---o   o---o---o---o---o   o   o",
    "|   |       |   |   |   |                   |   |       |       |",
    "o   o---o   o---o---o   o---o---o   o   o   o   o   o   o---o   o",
    "|       |               |       |   |           |   |           |",
    "o   o---o---o   o---o---o---o   o---o   o---o   o   o---o---o---o",
    "|   |       |   |       |       |   |       |   |               |",
    "o   o---o   o   o   o---o   o   o   o   o---o---o---o   o   o---o",
    "|           |           |   |   |               |       |       |",
    "o---o---o---o   o---o   o---o   o---o   o---o   o---o---o---o   o",
    "|   |               |   |                   |   |       |       |",
    "o   o---o---o---o---o---o---o   o   o   o   o---o   o---o   o   o",
    "|       |           |           |       |       |       |   |   |",
    "o   o   o   o   o---o---o---o---o   o---o---o---o   o   o---o   o",
    "| S |       |                       |               |           |",
    "o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o---o",
};

Maze generator_base_maze() {
    return parse_maze_text(GENERATOR_BASE, "GENMAZE.DAT");
}

void write_maze(const std::filesystem::path& path, const Maze& maze) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(maze.data()),
               static_cast<std::streamsize>(maze.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// A sample maze written in data/ as a text maze: its file name, of up to 8 capital letters,
// gives the maze's name.
void write_text_sample(const std::filesystem::path& folder,
                       const std::filesystem::path& text_path) {
    const std::string name = text_path.stem().string();
    if (name.empty() || name.size() > 8) throw std::runtime_error(name + ": not a name of 1 to 8");
    for (const char c : name)
        if (c < 'A' || c > 'Z') throw std::runtime_error(name + ": a name of capital letters only");
    std::ifstream in(text_path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in) throw std::runtime_error("cannot read " + text_path.string());
    MazeText text{};
    std::size_t at = 0;
    for (std::string_view& line : text) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) throw std::runtime_error(name + ": fewer than 33 lines");
        line = std::string_view(bytes).substr(at, end - at);
        at = end + 1;
    }
    if (at != bytes.size()) throw std::runtime_error(name + ": more than 33 lines");
    const std::string file = name + ".MAZ";
    const Maze maze = parse_maze_text(text, file);
    check_sample(maze, file);
    write_maze(folder / "MAZ" / file, maze);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_mazes OUTPUT_FOLDER [TEXT_MAZE...]\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        write_maze(folder / "NEWMAZE.DAT", empty_maze());
        write_maze(folder / "GENMAZE.DAT", generator_base_maze());
        std::filesystem::create_directories(folder / "MAZ");
        for (const auto& sample : SAMPLES) {
            const Maze maze = parse_maze_text(sample.text, sample.file);
            check_sample(maze, sample.file);
            write_maze(folder / "MAZ" / sample.file, maze);
        }
        for (int i = 2; i < argc; ++i) write_text_sample(folder, argv[i]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_mazes: %s\n", error.what());
        return 1;
    }
    return 0;
}
