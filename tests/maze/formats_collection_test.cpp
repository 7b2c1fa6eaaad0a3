// Round trips over the real contest mazes: binary and text forms agree byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "maze/maze_check.h"
#include "maze/maze_formats.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends untranslated, which the byte comparisons below depend on. A file
// that can't be opened yields an empty string, not an exception.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Works on its own copy and drops each carriage return, wherever it stands, so CRLF text compares
// equal to the writer's LF output.
std::string without_cr(std::string text) {
    std::erase(text, '\r');
    return text;
}

// The .MAZ files of the collection, sorted; empty when the collection is not there.
std::vector<fs::path> collection_mazes() {
    std::vector<fs::path> mazes;
    const fs::path dir = test::shared_mazes_dir();
    if (!fs::is_directory(dir)) return mazes;
    // The extension is matched with its case, so a file ending in .maz is passed over.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".MAZ") mazes.push_back(entry.path());
    // Directory order is unspecified; sorting makes the tests go through the files in the same
    // order on each run.
    std::sort(mazes.begin(), mazes.end());
    return mazes;
}

// Goes up from the maze's own directory to its sibling: dir/binary/a.MAZ has its twin at
// dir/mazes-text/a.txt.
fs::path text_twin(const fs::path& maze_file) {
    return maze_file.parent_path().parent_path() / "mazes-text" /
           (maze_file.stem().string() + ".txt");
}

} // namespace

TEST(FormatsCollection, BinaryToTextToBinaryIsByteIdentical) {
    const std::vector<fs::path> mazes = collection_mazes();
    // GTEST_SKIP returns from the test, so without the collection it is reported as skipped
    // instead of passing over an empty list.
    if (mazes.empty()) GTEST_SKIP() << test::no_shared_mazes();
    for (const fs::path& file : mazes) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = read_bytes(file);
        const MazeRead binary = read_maze_bytes(bytes, file.string());
        ASSERT_FALSE(binary.error) << error_message(*binary.error);
        ASSERT_EQ(binary.format, MazeFormat::binary);

        const std::string text = format_text_maze(binary.maze);
        // Reading through the general entry point, not the text reader, also checks that the
        // written text is recognised as text.
        const MazeRead again = read_maze_bytes(text, "converted");
        ASSERT_FALSE(again.error) << error_message(*again.error);
        EXPECT_EQ(again.format, MazeFormat::text);
        // The drawing has one place for a wall between two cells, so the bytes can only come back
        // the same if both cells agreed on it.
        EXPECT_EQ(std::string(again.maze.begin(), again.maze.end()), bytes);
    }
}

TEST(FormatsCollection, TextFilesReadAsTheirBinaryTwinsAndAreWrittenTheSameWay) {
    const std::vector<fs::path> mazes = collection_mazes();
    if (mazes.empty()) GTEST_SKIP() << test::no_shared_mazes();
    for (const fs::path& file : mazes) {
        SCOPED_TRACE(file.filename().string());
        const fs::path text_file = text_twin(file);
        ASSERT_TRUE(fs::exists(text_file));
        const std::string text = read_bytes(text_file);
        const MazeRead read = read_maze_bytes(text, text_file.string());
        ASSERT_FALSE(read.error) << error_message(*read.error);
        EXPECT_EQ(read.format, MazeFormat::text);
        EXPECT_EQ(std::string(read.maze.begin(), read.maze.end()), read_bytes(file));
        // Our writer follows the collection's conventions to the byte (line ends aside).
        EXPECT_EQ(format_text_maze(read.maze), without_cr(text));
    }
}

TEST(FormatsCollection, EveryContestMazeChecksSound) {
    const std::vector<fs::path> mazes = collection_mazes();
    if (mazes.empty()) GTEST_SKIP() << test::no_shared_mazes();
    // The starting values lie outside what a maze of 256 cells can give, as its shortest route has
    // at most 255 moves. An unreachable goal counts as -1 and would pull the minimum down.
    int shortest = 1000, longest = 0;
    for (const fs::path& file : mazes) {
        const MazeRead read = read_maze_bytes(read_bytes(file), file.string());
        ASSERT_FALSE(read.error);
        const MazeCheck check = check_maze(read.maze);
        EXPECT_TRUE(maze_is_sound(check)) << file.filename().string();
        shortest = std::min(shortest, check.goal_moves);
        longest = std::max(longest, check.goal_moves);
    }
    // The collection's own notes give 17 to 143 moves from start to goal.
    EXPECT_EQ(shortest, 17);
    // Both extremes need the whole collection: if the maze holding one of them is absent, this
    // test fails.
    EXPECT_EQ(longest, 143);
}
