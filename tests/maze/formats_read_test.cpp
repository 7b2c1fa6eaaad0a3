// Reading the text and cell-list forms, recognising forms, and the messages for bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "maze/maze_check.h"
#include "maze/maze_formats.h"
#include "support/mazes.h"

namespace {

const auto fixture = test::maze_fixture;

// The search resumes after the inserted text, so a replacement that contains the pattern, as in LF
// to CRLF, is not replaced again. The pattern must not be empty: it would match at every position
// and the loop would not end.
std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A fatal ASSERT needs a function returning void, so this one uses EXPECT: after a failed read the
// caller still gets a maze and goes on.
Maze spiral() {
    const MazeRead read = read_maze_bytes(fixture("spiral.txt"), "spiral.txt");
    EXPECT_FALSE(read.error);
    return read.maze;
}

} // namespace

// The spiral fixture is one corridor from the start round and round into the goal.
TEST(FormatsRead, SpiralInEveryFormIsTheSameMaze) {
    const Maze maze = spiral();
    EXPECT_EQ(maze[0x00], WALL_EAST | WALL_SOUTH | WALL_WEST);
    // Cells are indexed as 16 * x + y, so 0x0F is (0, 15), the north-west corner, where the
    // corridor turns from north to east.
    EXPECT_EQ(maze[0x0F], WALL_NORTH | WALL_WEST);
    EXPECT_EQ(check_maze(maze).goal_moves, 252);
    // This fixture is written just as the writer draws it, so it serves both as input and as
    // expected output.
    EXPECT_EQ(format_text_maze(maze), fixture("spiral.txt"));

    // '+' posts, one-character walls, no marks, CRLF and notes after the grid.
    const MazeRead narrow = read_maze_bytes(fixture("spiral_narrow.txt"), "narrow");
    // The message is only built when the assertion fails, so the error is not dereferenced when
    // there is none.
    ASSERT_FALSE(narrow.error) << error_message(*narrow.error);
    EXPECT_EQ(narrow.format, MazeFormat::text);
    EXPECT_EQ(narrow.maze, maze);

    const MazeRead cells = read_maze_bytes(fixture("spiral_cells.txt"), "cells");
    ASSERT_FALSE(cells.error) << error_message(*cells.error);
    EXPECT_EQ(cells.format, MazeFormat::cell_list);
    EXPECT_EQ(cells.maze, maze);
}

TEST(FormatsRead, TextVariantsReadAlike) {
    const std::string text = fixture("spiral.txt");
    const Maze maze = spiral();
    // The variants are made from the one fixture and must all give its maze. The shorter walls are
    // padded with spaces to keep four characters a cell, since otherwise the posts would move out
    // of their columns. The new marks are as wide as the old for the same reason.
    const struct {
        const char* name;
        std::string text;
    } variants[] = {
        {"plus posts", replace_all(text, "o", "+")},
        {"two-dash walls", replace_all(text, "o---", "o-- ")},
        {"one-dash walls", replace_all(text, "o---", "o - ")},
        {"CRLF", replace_all(text, "\n", "\r\n")},
        {"no final line end", text.substr(0, text.size() - 1)},
        {"trailing text", text + "o---o fine print after the grid\n\n"},
        {"trailing spaces", replace_all(text, "\n", "   \n")},
        {"other marks", replace_all(replace_all(text, " G ", " * "), " S ", "st ")},
        {"byte-order mark", "\xEF\xBB\xBF" + text},
        {"CR line ends", replace_all(text, "\n", "\r")},
        {"leading blank lines", "\n  \r\n\t\n" + text},
        {"all of these", "\xEF\xBB\xBF\r\r" + replace_all(text, "\n", "\r")},
    };
    for (const auto& variant : variants) {
        const MazeRead read = read_maze_bytes(variant.text, variant.name);
        ASSERT_FALSE(read.error) << variant.name << ": " << error_message(*read.error);
        EXPECT_EQ(read.format, MazeFormat::text) << variant.name;
        EXPECT_EQ(read.maze, maze) << variant.name;
    }
    // The same for a cell list.
    const std::string cells = fixture("spiral_cells.txt");
    for (const std::string& variant :
         {"\xEF\xBB\xBF" + cells, replace_all(cells, "\n", "\r"), "\r\n\n" + cells}) {
        const MazeRead read = read_maze_bytes(variant, "cells");
        ASSERT_FALSE(read.error) << error_message(*read.error);
        EXPECT_EQ(read.format, MazeFormat::cell_list);
        EXPECT_EQ(read.maze, maze);
    }
    // Messages count the lines passed over, as an editor numbers them.
    const MazeRead ragged = read_maze_bytes("\xEF\xBB\xBF\n\n" + fixture("ragged.txt"), "r");
    ASSERT_TRUE(ragged.error);
    EXPECT_EQ(ragged.error->line, 14) << ragged.error->what;
}

TEST(FormatsRead, CellListTakesEachCellAsWritten) {
    // The cell list records each side on its own, so a one-sided wall stays one-sided.
    std::string list = fixture("spiral_cells.txt");
    // The pattern below starts with a line end, so this lets it match even if the cell stands on
    // the first line.
    list.insert(list.begin(), '\n');
    const std::string corner = "\n0 0 0 1 1 1\n";
    // Without a match replace_all would change nothing, and the checks below would run on the
    // untouched list.
    ASSERT_NE(list.find(corner), std::string::npos);
    // The fields are x, y, then the north, east, south and west flags. Cell (0, 0) goes from east,
    // south, west to north, south, west, and the odd spacing and blank line must not matter.
    list = replace_all(list, corner, "\n  0   0  1 0 1 1  \n\n");
    const MazeRead read = read_cell_list(list, "one-sided");
    ASSERT_FALSE(read.error) << error_message(*read.error);
    EXPECT_EQ(read.maze[0x00], WALL_NORTH | WALL_SOUTH | WALL_WEST);
    // The neighbours keep their own record: (1, 0) still has its west wall though (0, 0) lost its
    // east one, and (0, 1) gains no south wall from the new north one.
    EXPECT_EQ(read.maze[0x10] & WALL_WEST, WALL_WEST);
    EXPECT_EQ(read.maze[0x01] & WALL_SOUTH, 0);
}

TEST(FormatsRead, BadInputNamesTheFileAndTheLine) {
    const struct {
        const char* file;
        int line;
        const char* what;
    } cases[] = {
        {"not_a_maze.txt", 0, "not a maze"},
        {"truncated.txt", 20, "truncated grid: it ends after line 20 without a south border"},
        {"ragged.txt", 12, "ragged grid: 64 characters where the north border has 65"},
        {"bad_post.txt", 5, "'#' at column 9 where a post ('o' or '+') belongs"},
        {"cells_missing.txt", 0, "1 of the 4 cells of a 2 x 2 maze missing, the first (1, 1)"},
        {"cells_bad_flag.txt", 2, "wall flags must be 0 or 1, found 2"},
        {"cells_twice.txt", 3, "cell (0, 0) given again (first on line 1)"},
        {"cells_outside.txt", 2, "cell (64, 0) lies outside a maze of at most 64 x 64 cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = fixture(c.file);
        // An empty fixture would be refused for being empty, which is not the fault under test.
        ASSERT_FALSE(bytes.empty());
        const MazeRead read = read_maze_bytes(bytes, c.file);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->file, c.file);
        EXPECT_EQ(read.error->line, c.line);
        EXPECT_NE(read.error->what.find(c.what), std::string::npos) << read.error->what;
        const std::string where = c.line > 0 ? "line " + std::to_string(c.line) + ": " : "";
        EXPECT_EQ(error_message(*read.error),
                  std::string(c.file) + ": " + where + read.error->what);
    }
}

TEST(FormatsRead, TextGridFaultsInsideLines) {
    const std::string text = fixture("spiral.txt");
    std::string in_cell = text, in_wall = text, bad_bar = text, long_line = text, wide = text;
    in_cell[66 + 2] = '|';  // line 2, inside cell (0, 15)
    in_wall[2] = 'x';       // line 1, in the wall north of (0, 15)
    bad_bar[66 + 64] = '!'; // line 2, the east border
    long_line.insert(long_line.begin() + 66 + 65, '|');
    wide.insert(65, "---o");
    const struct {
        const char* name;
        const std::string& text;
        int line;
        const char* what;
    } cases[] = {
        {"in cell", in_cell, 2, "'|' at column 3 inside a cell"},
        {"in wall", in_wall, 1, "'x' at column 3 in a wall between posts"},
        {"bad bar", bad_bar, 2, "'!' at column 65 where a wall ('|') or a space belongs"},
        {"long line", long_line, 2, "ragged grid: 66 characters where the north border has 65"},
        {"wide", wide, 2, "ragged grid: 65 characters where the north border has 69"},
    };
    for (const auto& c : cases) {
        const MazeRead read = read_text_maze(c.text, c.name);
        ASSERT_TRUE(read.error) << c.name;
        EXPECT_EQ(read.error->line, c.line) << c.name;
        EXPECT_NE(read.error->what.find(c.what), std::string::npos) << read.error->what;
    }
}

TEST(FormatsRead, BinaryIsTakenAsIsAndOnlyAt256Bytes) {
    std::string bytes(256, '\0');
    bytes[0] = 'o';    // a text-like first byte does not make it text
    bytes[1] = '\x1e'; // a bit above the four wall bits
    const MazeRead read = read_maze_bytes(bytes, "faulty.MAZ");
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.format, MazeFormat::binary);
    // The byte with the extra bit comes back unmasked: reading reports no error for it and leaves
    // such faults to check_maze.
    EXPECT_EQ(std::string(read.maze.begin(), read.maze.end()), bytes);

    // 255 and 257 stand on either side of the one accepted size. The filler is a control
    // character, so the bytes don't pass for text and the message is about the size.
    for (std::size_t size : {1u, 100u, 255u, 257u, 300u}) {
        const MazeRead wrong = read_maze_bytes(std::string(size, '\x0f'), "wrong.MAZ");
        ASSERT_TRUE(wrong.error) << size;
        EXPECT_EQ(wrong.format, MazeFormat::binary);
        EXPECT_EQ(wrong.error->what, std::to_string(size) + " bytes; a binary maze file has 256");
    }
    // 256 bytes of plain text are no binary maze.
    std::string prose;
    while (prose.size() < 256) prose += "Notes on the maze of the regional heat.\n";
    // The sentence is 40 characters with its line end, so the loop stops at 280 and this cuts it
    // to exactly the binary size. Only the content can then tell it from a maze.
    prose.resize(256);
    const MazeRead notes = read_maze_bytes(prose, "NOTES.MAZ");
    ASSERT_TRUE(notes.error);
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // beginning of the message.
    EXPECT_EQ(notes.error->what.rfind("not a maze", 0), 0u);

    // Empty input has its own message instead of the one that counts bytes.
    const MazeRead empty = read_maze_bytes("", "empty.MAZ");
    ASSERT_TRUE(empty.error);
    EXPECT_EQ(error_message(*empty.error), "empty.MAZ: empty file, not a maze");
}
