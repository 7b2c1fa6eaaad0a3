// The other data files of the run folder: the maze templates, the sample mazes, the
// melodies and the help texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "media/pictures_support.h"

namespace {

using pics::Maze;

// Bytes are read in binary and copied unchanged, so a carriage return in a help text still reaches
// the checks. A file that cannot be opened gives an empty string rather than an error, so callers
// must test the content.
std::string text_file(const std::string& name) {
    const auto bytes = pics::read_bytes(test::run_dir() + "/" + name);
    return {bytes.begin(), bytes.end()};
}

// The newline that ends the text adds no empty line, but blank lines inside it are kept:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What every maze the system builds keeps: both sides of a wall agree, the boundary
// is closed, no bits above the four walls.
std::string broken_invariant(const Maze& maze) {
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) {
            // Cells are stored column by column from the south, so (2, 3) is index 35. Bit 1 is
            // the north wall, 2 east, 4 south and 8 west.
            const int walls = maze[16 * x + y];
            const std::string at = " at " + std::to_string(x) + ", " + std::to_string(y);
            if (walls > 15) return "upper bits" + at;
            // A shared wall is compared once, from the cell to its west or south; the x < 15 and y
            // < 15 guards keep the neighbour's index inside the array.
            if (x < 15 && bool(walls & 2) != bool(maze[16 * (x + 1) + y] & 8)) return "east" + at;
            if (y < 15 && bool(walls & 1) != bool(maze[16 * x + y + 1] & 4)) return "north" + at;
            if ((x == 0 && !(walls & 8)) || (x == 15 && !(walls & 2)) || (y == 0 && !(walls & 4)) ||
                (y == 15 && !(walls & 1)))
                return "boundary" + at;
        }
    return "";
}

// Breadth-first search from cell 0. The queue is never popped: i walks along it while it grows,
// and an index stays usable when push_back moves the storage.
bool goal_reachable(const Maze& maze) {
    std::vector<bool> seen(256);
    std::vector<int> queue{0};
    seen[0] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int c = queue[i];
        const int walls = maze[c];
        for (const auto& [bit, step] : {std::pair{1, 1}, {2, 16}, {4, -1}, {8, -16}}) {
            // The range test guards only the ends of the array. From cell 15, the top of column 0,
            // a step of +1 would land on 16, the bottom of column 1, so the search relies on the
            // closed boundary that broken_invariant checks.
            if ((walls & bit) || c + step < 0 || c + step > 255 || seen[c + step]) continue;
            seen[c + step] = true;
            queue.push_back(c + step);
        }
    }
    // These are (7, 7), (7, 8), (8, 7) and (8, 8), the four middle cells; reaching one is enough.
    return seen[0x77] || seen[0x78] || seen[0x87] || seen[0x88];
}

TEST(MazeTemplates, TheEmptyMazeHoldsTheBoundaryAndTheStartCellsEastWall) {
    const auto bytes = pics::read_bytes(test::run_dir() + "/NEWMAZE.DAT");
    // The size is taken from the raw bytes because read_maze fills a short file with zeros and
    // drops bytes beyond 256, hiding a wrong length.
    ASSERT_EQ(bytes.size(), 256u);
    Maze want{};
    // Corners belong to two sides, so the bits are combined with |=: cell 0 gets 4 and 8 here, and
    // 14 in all once its east wall is added.
    for (int i = 0; i < 16; ++i) {
        want[16 * i] |= 4;
        want[16 * i + 15] |= 1;
        want[i] |= 8;
        want[16 * 15 + i] |= 2;
    }
    // One wall, stored twice: east of (0, 0) and west of (1, 0), which is index 16.
    want[0] |= 2;
    want[16] |= 8;
    EXPECT_EQ(pics::read_maze(test::run_dir() + "/NEWMAZE.DAT"), want);
}

TEST(MazeTemplates, TheGeneratorBaseKeepsTheRulesAndLeavesTheStartOpenToTheNorth) {
    // No junction is ever the start cell, so the base itself must open its north side.
    ASSERT_EQ(pics::read_bytes(test::run_dir() + "/GENMAZE.DAT").size(), 256u);
    const Maze base = pics::read_maze(test::run_dir() + "/GENMAZE.DAT");
    EXPECT_EQ(broken_invariant(base), "");
    EXPECT_EQ(base[0], 2 | 4 | 8);
}

TEST(SampleMazes, AreWellFormedMazesWithAWayFromTheStartToTheGoal) {
    for (const char* name : {"CLASSIC.MAZ", "LOOPS.MAZ", "STAIRS.MAZ", "SPIRAL.MAZ"}) {
        SCOPED_TRACE(name);
        const std::string path = test::run_dir() + "/MAZ/" + name;
        ASSERT_EQ(pics::read_bytes(path).size(), 256u);
        const Maze maze = pics::read_maze(path);
        EXPECT_EQ(broken_invariant(maze), "");
        EXPECT_EQ(maze[0], 2 | 4 | 8) << "the start opens only to the north";
        EXPECT_TRUE(goal_reachable(maze));
    }
}

TEST(Melodies, AreNoteAndDurationLinesOfTheRightLength) {
    for (const char* name : {"BLUE.MUS", "GOAL.MUS"}) {
        SCOPED_TRACE(name);
        const std::string text = text_file(name);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        long total_ms = 0;
        int notes = 0;
        for (const std::string& line : lines_of(text)) {
            const auto tab = line.find('\t');
            ASSERT_NE(tab, std::string::npos) << line;
            const std::string token = line.substr(0, tab);
            const std::string duration = line.substr(tab + 1);
            ASSERT_FALSE(duration.empty()) << line;
            // Only digits may follow the tab, which also refuses a minus sign and keeps std::stol
            // below from throwing on text that is no number.
            ASSERT_TRUE(std::all_of(duration.begin(), duration.end(), [](char c) {
                return c >= '0' && c <= '9';
            })) << line;
            const bool rest = token == "R";
            const bool note = token.size() == 2 && token[0] >= 'A' && token[0] <= 'G' &&
                              token[1] >= '0' && token[1] <= '5';
            ASSERT_TRUE(rest || note) << line;
            notes += note;
            // Rests count towards the length but not towards the notes.
            total_ms += std::stol(duration);
        }
        EXPECT_GT(notes, 5);
        if (std::string(name) == "GOAL.MUS") {
            EXPECT_GE(total_ms, 2000);
            EXPECT_LE(total_ms, 4000);
        }
    }
}

TEST(HelpTexts, ContextHelpFitsItsWindow) {
    // Line 1 on the title row, line 2 on the title bar (empty), text from line 3.
    const struct {
        const char* name;
        int lines;
        int width;
    } windows[] = {{"GETYESNO.HLP", 7, 51}, {"GETJUN.HLP", 11, 37}, {"GETFILE.HLP", 11, 37}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        const std::string text = text_file(window.name);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                                [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
        const auto lines = lines_of(text);
        // This must stop the test, since lines[1] is read below.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_LE(static_cast<int>(lines.size()), window.lines);
        EXPECT_EQ(lines[1], "");
        for (const std::string& line : lines)
            EXPECT_LE(static_cast<int>(line.size()), window.width) << line;
    }
}

TEST(HelpTexts, TopicsArePlainLinesForTheViewer) {
    for (const char* name : {"GENERAL.HLP", "INTRO.HLP", "MAZE.HLP", "MOUSE.HLP", "RULES.HLP"}) {
        SCOPED_TRACE(name);
        const std::string text = text_file(name);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                                [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
        const auto lines = lines_of(text);
        EXPECT_GE(lines.size(), 40u);
        EXPECT_LE(lines.size(), 120u);
        for (const std::string& line : lines) EXPECT_LE(line.size(), 76u) << line;
    }
}

} // namespace
