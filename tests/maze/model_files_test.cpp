// Maze files and templates: reading, writing, short and long files, repair and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "screens/current_maze.h"
#include "sim/planner.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Maze boundary_maze() {
    Maze maze{};
    repair_maze(maze);
    return maze;
}

// A consistent maze with some interior walls, different for each seed.
Maze sample_maze(int seed) {
    const Maze saved = current_maze;
    current_maze = boundary_maze();
    for (int i = 0; i < 60; ++i) {
        const int v = (i * 37 + seed * 101) % 256;
        set_wall(v / 16, v % 16, (i + seed) % 2 ? WALL_EAST : WALL_NORTH);
    }
    Maze maze = current_maze;
    current_maze = saved;
    return maze;
}

Bytes bytes_of(const Maze& maze, std::size_t count = 256) {
    return Bytes(maze.begin(), maze.begin() + count);
}

void write_bytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

Bytes read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The fatal stop prints on standard output; the death test reads standard error.
void send_stdout_to_stderr() {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

class MazeFiles : public testing::Test {
  protected:
    void SetUp() override {
        test::boot("");
        dir_ = test::temp_dir();
        current_maze = Maze{};
        mouse.mouse_map = Maze{};
    }
    std::string dir_;
    sim::Planner mouse{current_maze}; // the mouse's map lives in its planner
};

TEST_F(MazeFiles, WholeFileLoadsByteForByteAndSavesIdentically) {
    const Maze maze = sample_maze(1);
    ASSERT_FALSE(Maze(maze) == boundary_maze());
    write_bytes(dir_ + "/IN.MAZ", bytes_of(maze));
    read_maze_file(dir_ + "/in.maz"); // names match without regard to case
    EXPECT_EQ(current_maze, maze);
    fs::create_directory(dir_ + "/MAZ");
    write_maze_file(dir_ + "/MAZ/OUT.MAZ", "OUT.MAZ");
    EXPECT_EQ(read_bytes(dir_ + "/MAZ/OUT.MAZ"), bytes_of(maze));
    // Nothing but the maze is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ + "/MAZ"), fs::directory_iterator()), 1);
}

TEST_F(MazeFiles, SavingOverAnExistingFileReplacesIt) {
    fs::create_directory(dir_ + "/MAZ");
    write_bytes(dir_ + "/MAZ/keep.maz", Bytes(512, 0xAA));
    current_maze = sample_maze(2);
    write_maze_file(dir_ + "/MAZ/KEEP.MAZ", "KEEP.MAZ"); // the existing spelling is reused
    EXPECT_EQ(read_bytes(dir_ + "/MAZ/keep.maz"), bytes_of(current_maze));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ + "/MAZ"), fs::directory_iterator()), 1);
}

TEST_F(MazeFiles, ShortFileReplacesOnlyItsFirstBytes) {
    // Walls of the old maze lie in cells 100..255 only, those of the file in 0..99 only.
    current_maze = boundary_maze();
    set_wall(12, 8, WALL_NORTH);
    set_wall(10, 3, WALL_EAST);
    const Maze old_maze = current_maze;
    current_maze = boundary_maze();
    set_wall(1, 3, WALL_EAST);
    set_wall(4, 4, WALL_NORTH);
    const Maze file_maze = current_maze;
    write_bytes(dir_ + "/SHORT.MAZ", bytes_of(file_maze, 100));

    current_maze = old_maze;
    read_maze_file(dir_ + "/SHORT.MAZ");
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(current_maze[c], c < 100 ? file_maze[c] : old_maze[c]);
    }
}

TEST_F(MazeFiles, LongFileLoadsItsFirst256Bytes) {
    const Maze maze = sample_maze(3);
    Bytes bytes(300, 0xFF);
    std::copy(maze.begin(), maze.end(), bytes.begin());
    write_bytes(dir_ + "/LONG.MAZ", bytes);
    read_maze_file(dir_ + "/LONG.MAZ");
    EXPECT_EQ(current_maze, maze);
}

TEST_F(MazeFiles, EveryReadRepairsWhatItLoads) {
    // Stray upper bits, a wall recorded on one side only, an open boundary.
    Bytes bytes = bytes_of(boundary_maze());
    bytes[0x35] = 0xF0 | WALL_EAST;
    bytes[0x00] = 0;
    write_bytes(dir_ + "/BAD.MAZ", bytes);
    Maze expected = boundary_maze();
    expected[0x35] = WALL_EAST;
    expected[0x45] = WALL_WEST;

    read_maze_file(dir_ + "/BAD.MAZ");
    EXPECT_EQ(current_maze, expected);
    load_maze_data(dir_ + "/BAD.MAZ", mouse.mouse_map, "unused");
    EXPECT_EQ(mouse.mouse_map, expected);

    // A short template: the repair also covers the bytes it did not replace.
    mouse.mouse_map.fill(0xFF);
    write_bytes(dir_ + "/TINY.DAT", {0, 0});
    load_maze_data(dir_ + "/TINY.DAT", mouse.mouse_map, "unused");
    Maze tiny{};
    tiny.fill(0x0F);
    tiny[0] = tiny[1] = 0;
    repair_maze(tiny);
    EXPECT_EQ(mouse.mouse_map, tiny);
    for (std::uint8_t walls : mouse.mouse_map) EXPECT_LE(walls, 15);
}

TEST_F(MazeFiles, TheTwoMazesLoadIndependently) {
    const Maze a = sample_maze(4), b = sample_maze(5);
    write_bytes(dir_ + "/A.DAT", bytes_of(a));
    write_bytes(dir_ + "/B.DAT", bytes_of(b));
    load_maze_data(dir_ + "/a.dat", current_maze, "unused");
    load_maze_data(dir_ + "/b.dat", mouse.mouse_map, "unused");
    EXPECT_EQ(current_maze, a);
    EXPECT_EQ(mouse.mouse_map, b);
    load_maze_data(dir_ + "/a.dat", mouse.mouse_map, "unused");
    EXPECT_EQ(current_maze, a);
    EXPECT_EQ(mouse.mouse_map, a);
    toggle_wall(5, 5, WALL_NORTH); // wall operations work on the current maze only
    EXPECT_EQ(mouse.mouse_map, a);
    load_maze_data(dir_ + "/b.dat", current_maze, "unused");
    EXPECT_EQ(current_maze, b);
    EXPECT_EQ(mouse.mouse_map, a);
}

TEST_F(MazeFiles, MissingFilesStopWithTheirMessages) {
    const std::string missing = dir_ + "/NONE.MAZ";
    EXPECT_EXIT(
        {
            send_stdout_to_stderr();
            read_maze_file(missing);
        },
        testing::ExitedWithCode(1), "^Error : Can't open file " + missing + " !!!\a\n$");
    EXPECT_EXIT(
        {
            send_stdout_to_stderr();
            load_maze_data(dir_ + "/genmaze.dat", current_maze,
                           "Error : Can't open file GENMAZE.DAT !!!");
        },
        testing::ExitedWithCode(1), "^Error : Can't open file GENMAZE\\.DAT !!!\a\n$");
}

// A save that fails exits with the message and keeps whatever the target held. The child
// of a death test ends through exit, so the folders are made outside the test's temp folder.
class MazeSaveFailure : public MazeFiles {
  protected:
    void SetUp() override {
        MazeFiles::SetUp();
        root_ = fs::temp_directory_path() / ("quorvan-save-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "MAZ");
        old_ = bytes_of(sample_maze(6));
        write_bytes((root_ / "MAZ" / "OLD.MAZ").string(), old_);
        current_maze = sample_maze(7);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root_ / "MAZ", fs::perms::owner_all, ec);
        fs::remove_all(root_, ec);
    }
    void expect_save_fails(const std::string& path) {
        EXPECT_EXIT(
            {
                send_stdout_to_stderr();
                write_maze_file(path, "OLD.MAZ");
            },
            testing::ExitedWithCode(1), "^Error : Can't open file OLD\\.MAZ !!!\a\n$");
        EXPECT_EQ(read_bytes((root_ / "MAZ" / "OLD.MAZ").string()), old_);
    }
    std::vector<std::string> maz_entries() { return test::entry_names((root_ / "MAZ").string()); }
    fs::path root_;
    Bytes old_;
};

TEST_F(MazeSaveFailure, MissingFolder) {
    expect_save_fails((root_ / "NOPE" / "OLD.MAZ").string());
    EXPECT_FALSE(fs::exists(root_ / "NOPE"));
}

TEST_F(MazeSaveFailure, ReadOnlyFolder) {
    fs::permissions(root_ / "MAZ", fs::perms::owner_read | fs::perms::owner_exec);
    std::FILE* probe = std::fopen((root_ / "MAZ" / "probe").c_str(), "wb");
    if (probe) { // the super-user writes anyway
        std::fclose(probe);
        fs::remove(root_ / "MAZ" / "probe");
        GTEST_SKIP() << "read-only folders are writable for this user";
    }
    expect_save_fails((root_ / "MAZ" / "OLD.MAZ").string());
    EXPECT_EQ(maz_entries(), (std::vector<std::string>{"OLD.MAZ"}));
}

TEST_F(MazeSaveFailure, TargetThatCannotBeReplaced) {
    // A folder in the target's place: the new maze is written but cannot take its name.
    fs::create_directories(root_ / "MAZ" / "DIR.MAZ" / "inside");
    EXPECT_EXIT(
        {
            send_stdout_to_stderr();
            write_maze_file((root_ / "MAZ" / "DIR.MAZ").string(), "DIR.MAZ");
        },
        testing::ExitedWithCode(1), "^Error : Can't open file DIR\\.MAZ !!!\a\n$");
    EXPECT_TRUE(fs::is_directory(root_ / "MAZ" / "DIR.MAZ" / "inside"));
    EXPECT_EQ(maz_entries(), (std::vector<std::string>{"DIR.MAZ", "OLD.MAZ"}));
}

TEST_F(MazeSaveFailure, NothingPlantedBesideTheTargetStopsTheSave) {
    // The temporary file gets a fresh name each time: a folder under a name it could once
    // have had is passed by and left as it is.
    fs::create_directories(root_ / "MAZ" / "OLD.MAZ.tmp");
    EXPECT_TRUE(write_maze_file((root_ / "MAZ" / "OLD.MAZ").string(), "OLD.MAZ"));
    EXPECT_EQ(read_bytes((root_ / "MAZ" / "OLD.MAZ").string()), bytes_of(current_maze));
    EXPECT_EQ(maz_entries(), (std::vector<std::string>{"OLD.MAZ", "OLD.MAZ.tmp"}));
}

} // namespace
