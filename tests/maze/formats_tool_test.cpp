// The quorvan-maze companion run as a user runs it: files in, files and verdicts out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "maze/maze.h"
#include "maze/maze_formats.h"
#include "pc/frame_render.h"
#include "pc/video.h"
#include "screens/current_maze.h"
#include "screens/maze_display.h"
#include "support/test_support.h"
#include "ui/screenshot_reader.h"

namespace fs = std::filesystem;

namespace {

// The tool runs with a temporary folder as its working directory, so QUORVAN_SOURCE_DIR has to be
// an absolute path for these names to reach the fixtures.
std::string fixture_path(const std::string& name) {
    return std::string(QUORVAN_SOURCE_DIR) + "/tests/maze/fixtures/" + name;
}

// Binary mode keeps CRs and zero bytes, which the byte-for-byte comparisons below depend on. A
// file that cannot be opened reads as an empty string, not as an error.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the tool
// run next sees the whole file. An existing file is replaced.
void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Relative names in args, inputs and outputs alike, are resolved against dir, which is why the
// tests look for results under dir afterwards.
test::ProgramResult maze_tool(const std::vector<std::string>& args, const std::string& dir) {
    return test::run_program(test::run_dir() + "/quorvan-maze", args, {}, dir);
}

// The final line end adds no empty entry: "a\nb\n" gives two lines. That lets the tests count
// verdicts by size(), while a blank line in the middle would still count.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

// The three conversions form a chain over one maze: narrow text to binary, that binary back to
// text, and a cell list to binary. The binary from the first step is the reference for the last.
TEST(FormatsTool, ConvertsBetweenFormsByTheOutputExtension) {
    const std::string dir = test::temp_dir();
    // Narrow '+' drawing with CRLF in, binary out, our own text form back.
    auto result = maze_tool({"convert", fixture_path("spiral_narrow.txt"), "SPIRAL.MAZ"}, dir);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const std::string binary = read_bytes(dir + "/SPIRAL.MAZ");
    // One byte per cell, 16 x 16 = 256. It must hold before binary[0] is looked at.
    ASSERT_EQ(binary.size(), 256u);
    // The first byte is the start cell. 0x0e has three of the four wall bits set: the start is
    // open on one side only, to the north.
    EXPECT_EQ(binary[0], '\x0e');

    result = maze_tool({"convert", "SPIRAL.MAZ", "spiral.txt"}, dir);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // The input was a narrow '+' drawing, yet the output equals the wide fixture byte for byte:
    // the text form written does not depend on the style that was read.
    EXPECT_EQ(read_bytes(dir + "/spiral.txt"), read_bytes(fixture_path("spiral.txt")));

    result = maze_tool({"convert", fixture_path("spiral_cells.txt"), "cells.maz"}, dir);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(read_bytes(dir + "/cells.maz"), binary);
    // A cell list of a 16 x 16 maze loses nothing in the binary form, so there is no warning.
    EXPECT_TRUE(result.err.empty());
}

// The binary form can hold cells that contradict their neighbours or carry further bits. Binary to
// binary must pass them through unchanged, while text can only warn and draw what it can.
TEST(FormatsTool, ConvertCopiesAFaultyBinaryExactlyAndWarnsForText) {
    const std::string dir = test::temp_dir();
    // 0x0f is a cell with its four walls. Byte 5 then gets a bit above the wall bits, and byte
    // 200, cell (12, 8) since 200 = 12 * 16 + 8, claims no walls while its neighbours still record
    // theirs. A drawing has one place per wall and none for the extra bit.
    std::string faulty(256, '\x0f');
    faulty[5] = '\x2f';
    faulty[200] = '\x00';
    write_bytes(dir + "/FAULTY.MAZ", faulty);

    auto result = maze_tool({"convert", "FAULTY.MAZ", "COPY.MAZ"}, dir);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(read_bytes(dir + "/COPY.MAZ"), faulty);

    result = maze_tool({"convert", "FAULTY.MAZ", "faulty.txt"}, dir);
    // Losing detail is a warning, not a failure: the exit code stays 0 and the file is written.
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_NE(result.err.find("warning: FAULTY.MAZ: the text form cannot hold all of this maze"),
              std::string::npos)
        << result.err;
    // 16 rows of cells with a border line between and around them: 2 * 16 + 1 = 33.
    EXPECT_EQ(lines_of(read_bytes(dir + "/faulty.txt")).size(), 33u);
}

TEST(FormatsTool, BadInputGivesAMessageAndNoOutput) {
    const std::string dir = test::temp_dir();
    write_bytes(dir + "/SHORT.MAZ", std::string(100, '\x0f'));
    // Exit code 1 goes with an input that cannot be used, 2 with a wrong command line. An unknown
    // output extension belongs to the second kind, even though the input is good.
    const struct {
        std::vector<std::string> args;
        int exit_code;
        std::string message;
    } cases[] = {
        {{"convert", fixture_path("ragged.txt"), "out.MAZ"},
         1,
         "ragged.txt: line 12: ragged grid: 64 characters"},
        {{"convert", "SHORT.MAZ", "out.txt"},
         1,
         "SHORT.MAZ: 100 bytes; a binary maze file has 256"},
        {{"convert", "MISSING.MAZ", "out.txt"}, 1, "MISSING.MAZ: cannot open the file"},
        {{"convert", ".", "out.txt"}, 1, ".: a folder, not a maze file"},
        {{"convert", fixture_path("spiral.txt"), "out.bmp"}, 2, "out.bmp: unknown output form"},
        {{"show", fixture_path("not_a_maze.txt")}, 1, "not_a_maze.txt: not a maze"},
        {{"show", fixture_path("not_a_maze.txt"), "--png", "out.png"}, 1, "not a maze"},
        {{"show", fixture_path("spiral.txt"), "--png"}, 2, "usage: quorvan-maze"},
        {{"frobnicate"}, 2, "usage: quorvan-maze"},
        {{fixture_path("spiral.txt"), "out.MAZ"}, 2, "usage: quorvan-maze"},
        {{"convert", fixture_path("spiral.txt")}, 2, "usage: quorvan-maze"},
        {{}, 2, "usage: quorvan-maze"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        const auto result = maze_tool(c.args, dir);
        EXPECT_EQ(result.exit_code, c.exit_code) << shown;
        // The message is looked for anywhere in the error output, so the table can leave out the
        // folder in front of a fixture's name.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << shown << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << shown;
    }
    // The cases share one folder, so a single look after the loop catches an output left behind by
    // any of them.
    for (const char* out : {"out.MAZ", "out.txt", "out.bmp", "out.png"})
        EXPECT_FALSE(fs::exists(fs::path(dir) / out)) << out;
}

TEST(FormatsTool, CheckGivesOneVerdictPerFileAndFailsIfAnyFails) {
    const std::string dir = test::temp_dir();
    std::string open_start(read_bytes(fixture_path("spiral.txt")));
    open_start[31 * 66 + 4] = ' '; // the wall east of the start cell
    write_bytes(dir + "/open_start.txt", open_start);

    auto result =
        maze_tool({"check", fixture_path("spiral.txt"), fixture_path("spiral_cells.txt")}, dir);
    EXPECT_EQ(result.exit_code, 0);
    const auto good = lines_of(result.out);
    ASSERT_EQ(good.size(), 2u) << result.out;
    EXPECT_EQ(good[0], fixture_path("spiral.txt") +
                           ": ok: sound 16 x 16 maze (text), goal 252 moves from the start");
    EXPECT_EQ(good[1], fixture_path("spiral_cells.txt") +
                           ": ok: sound 16 x 16 maze (cell list), goal 252 moves from the start");

    result = maze_tool({"check", "open_start.txt", fixture_path("truncated.txt"), "MISSING.MAZ",
                        fixture_path("spiral.txt")},
                       dir);
    // One failing file is enough for exit code 1, but it does not stop the run: the good maze at
    // the end still gets its verdict, and verdicts keep the order of the arguments.
    EXPECT_EQ(result.exit_code, 1);
    const auto verdicts = lines_of(result.out);
    ASSERT_EQ(verdicts.size(), 4u) << result.out;
    EXPECT_EQ(verdicts[0],
              "open_start.txt: FAIL: start cell not open only to the north (open to the east)");
    EXPECT_EQ(verdicts[1], fixture_path("truncated.txt") +
                               ": FAIL: line 20: truncated grid: it ends after line 20 without a "
                               "south border");
    // For check, a file that cannot be opened is a verdict on standard output. For convert the
    // same message goes to standard error.
    EXPECT_EQ(verdicts[2], "MISSING.MAZ: FAIL: cannot open the file");
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(verdicts[3].rfind(fixture_path("spiral.txt") + ": ok:", 0), 0u);
}

// With --profile, each maze's verdict is followed by the fastest run it allows: a corridor up
// the west column and along row 7 into the goal is the one way, a fast 90 at its corner.
TEST(FormatsTool, CheckWithAProfileGivesTheFastestRun) {
    const std::string dir = test::temp_dir();
    Maze corridor{};
    // Start from closed cells and carve the corridor. Seven openings north lead from (0, 0) to (0,
    // 7), and seven east from there to (7, 7), a cell of the centre goal: 14 moves.
    corridor.fill(WALL_NORTH | WALL_EAST | WALL_SOUTH | WALL_WEST);
    for (int y = 0; y < 7; ++y) clear_wall(corridor, 0, y, WALL_NORTH);
    for (int x = 0; x < 7; ++x) clear_wall(corridor, x, 7, WALL_EAST);
    write_bytes(dir + "/CORRIDOR.MAZ", std::string(corridor.begin(), corridor.end()));

    // Classic: 13 half-steps of 90 mm from rest up to the turn's 597 mm/s under 2121 mm/s at
    // 4200 mm/s², the turn's 530 ms, then 12 half-steps speeding up into the goal: 2.104 s.
    // Half: the same on 45 mm half-steps, its 90 of 375 ms at 422 mm/s, 1500 mm/s: 1.488 s.
    const struct {
        const char* profile;
        const char* fastest;
    } cases[] = {{"classic", "fastest run: 2.104 s"}, {"half", "fastest run: 1.488 s"}};
    for (const auto& c : cases) {
        // On the classic profile the top speed is what limits the run: the first 1170 mm would
        // allow a peak of about 2256 mm/s, over the 2121 mm/s permitted. That gives about 0.934 s,
        // the turn 0.530 s and the last straight 0.640 s, together 2.104 s.
        const auto result = maze_tool({"check", "--profile", c.profile, "CORRIDOR.MAZ"}, dir);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        // The route counts half-steps, two to a cell, so seven cells make S14. The turn takes up
        // the last half-step of the first straight and the first of the second, and the run ends
        // on entering the goal cell, which leaves the 13 and 12 reckoned above.
        EXPECT_EQ(lines_of(result.out),
                  (std::vector<std::string>{
                      "CORRIDOR.MAZ: ok: sound 16 x 16 maze (binary), goal 14 moves from the start",
                      c.fastest, "route: S14 R90 S14"}))
            << c.profile;
    }
    // Without --profile the verdict alone; a maze with no way into its goal has no run.
    EXPECT_EQ(lines_of(maze_tool({"check", "CORRIDOR.MAZ"}, dir).out).size(), 1u);
    clear_wall(corridor, 0, 0, WALL_NORTH);
    // Cells are numbered up each column, so cell 1 is (0, 1), north of the start. The wall is put
    // on both of its cells, because the form stores it twice and a one-sided wall would be another
    // fault. The start is now closed on its four sides.
    corridor[1] |= WALL_SOUTH;
    corridor[0] |= WALL_NORTH;
    write_bytes(dir + "/SHUT.MAZ", std::string(corridor.begin(), corridor.end()));
    const auto shut = maze_tool({"check", "--profile", "classic", "SHUT.MAZ"}, dir);
    EXPECT_EQ(shut.exit_code, 1);
    const auto shut_lines = lines_of(shut.out);
    // The verdict and the line for the run; with no run there is no route line to follow.
    ASSERT_EQ(shut_lines.size(), 2u) << shut.out;
    EXPECT_EQ(shut_lines[1], "fastest run: none, no way into the goal");

    // A profile file's fault is named by its line; a profile must be given a value.
    write_bytes(dir + "/bad.txt", "# mine\nsearch_speed = quick\n");
    const auto bad = maze_tool({"check", "--profile", "bad.txt", "CORRIDOR.MAZ"}, dir);
    // A bad profile counts as a command line error and ends the run before any maze is judged, so
    // standard output stays empty. The comment line in the file counts towards the line number.
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_EQ(bad.err, "quorvan-maze: --profile bad.txt: line 2: search_speed: not a positive "
                       "number: 'quick'\n");
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(maze_tool({"check", "CORRIDOR.MAZ", "--profile"}, dir).exit_code, 2);
}

// A folder stands for its files as it does for quorvan-sim: in the order of their names,
// hidden files and folders left out, those in no maze form passed over with a note.
TEST(FormatsTool, CheckTakesAFolderAsTheSimulatorDoes) {
    const std::string dir = test::temp_dir();
    fs::create_directories(dir + "/set/deeper");
    // The files are written b before a, so the order of the verdicts has to come from sorting by
    // name, not from creation.
    write_bytes(dir + "/set/b_spiral.txt", read_bytes(fixture_path("spiral.txt")));
    write_bytes(dir + "/set/a_cut.txt", read_bytes(fixture_path("truncated.txt")));
    write_bytes(dir + "/set/README.md", "The spring heats.\n");
    // The hidden file and the one in the inner folder are both truncated mazes: if either were
    // picked up, it would add a FAIL line and break the count of two below.
    write_bytes(dir + "/set/.hidden.txt", read_bytes(fixture_path("truncated.txt")));
    write_bytes(dir + "/set/deeper/c.txt", read_bytes(fixture_path("truncated.txt")));
    fs::create_directories(dir + "/empty");

    auto result = maze_tool({"check", "set"}, dir);
    EXPECT_EQ(result.exit_code, 1);
    const auto verdicts = lines_of(result.out);
    ASSERT_EQ(verdicts.size(), 2u) << result.out;
    EXPECT_EQ(verdicts[0], "set/a_cut.txt: FAIL: line 20: truncated grid: it ends after line 20 "
                           "without a south border");
    EXPECT_EQ(verdicts[1].rfind("set/b_spiral.txt: ok:", 0), 0u) << verdicts[1];
    // A file skipped inside a folder is a note on standard error. As the run after the removal of
    // a_cut.txt shows, it does not affect the exit code.
    EXPECT_EQ(result.err, "quorvan-maze: set/README.md: skipped, no maze in any form\n");

    fs::remove(dir + "/set/a_cut.txt");
    result = maze_tool({"check", "set"}, dir);
    EXPECT_EQ(result.exit_code, 0) << result.out;
    // A file in no maze form named on its own is a verdict; an empty folder a failure.
    result = maze_tool({"check", "set/README.md", "empty"}, dir);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(lines_of(result.out).at(0).rfind("set/README.md: FAIL: not a maze", 0), 0u);
    // The whole error output is compared, so README.md, now named on its own, must not get the
    // skipped note in addition to its verdict.
    EXPECT_EQ(result.err, "quorvan-maze: empty: no files in the folder\n");
}

TEST(FormatsTool, CheckRefusesWhatIsNoMazeFileWithoutReadingItWhole) {
    // A pipe nobody writes to, an endless device, a file far beyond any maze: each gets its
    // verdict at once, and the files after them are still checked.
    const std::string dir = test::temp_dir();
    // Opening a pipe for reading normally blocks until somebody opens it for writing, so the tool
    // has to learn what kind of file it is without such an open.
    ASSERT_EQ(::mkfifo((dir + "/PIPE.MAZ").c_str(), 0600), 0);
    // The link has to be followed to see the device behind it. Reading /dev/zero never reaches an
    // end.
    fs::create_symlink("/dev/zero", dir + "/ZERO.MAZ");
    // 1 << 20 is 1048576 bytes, sixteen times the 65536 byte limit, though a regular file.
    write_bytes(dir + "/LINES.txt", std::string(1 << 20, '\n'));
    const auto result =
        test::run_program("timeout",
                          {"20", test::run_dir() + "/quorvan-maze", "check", "PIPE.MAZ", "ZERO.MAZ",
                           "LINES.txt", fixture_path("spiral.txt")},
                          {}, dir);
    // If the tool hangs, timeout stops it after 20 seconds and exits with 124, so the test fails
    // here instead of blocking the suite. Otherwise the tool's own exit code comes through.
    EXPECT_EQ(result.exit_code, 1);
    const auto verdicts = lines_of(result.out);
    ASSERT_EQ(verdicts.size(), 4u) << result.out;
    EXPECT_EQ(verdicts[0], "PIPE.MAZ: FAIL: not a regular file (a pipe, a device or a socket)");
    EXPECT_EQ(verdicts[1], "ZERO.MAZ: FAIL: not a regular file (a pipe, a device or a socket)");
    EXPECT_EQ(verdicts[2], "LINES.txt: FAIL: too large for a maze file: over 65536 bytes");
    EXPECT_EQ(verdicts[3].rfind(fixture_path("spiral.txt") + ": ok:", 0), 0u);
}

// The input is a cell list, so equality with the drawn fixture shows that show goes through the
// maze and does not echo the file.
TEST(FormatsTool, ShowPrintsTheTextForm) {
    const auto result = maze_tool({"show", fixture_path("spiral_cells.txt")}, test::temp_dir());
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, read_bytes(fixture_path("spiral.txt")));
}

// The expected picture is made in this process, by the same drawing code the program uses, and
// compared with the PNG pixel for pixel.
TEST(FormatsTool, ShowPngWritesTheMazeScreenAsTheProgramDrawsIt) {
    // Run where no data files are: the pictures and the font come from beside the tool.
    const std::string dir = test::temp_dir();
    const MazeRead spiral = read_maze_bytes(read_bytes(fixture_path("spiral.txt")), "spiral");
    ASSERT_FALSE(spiral.error.has_value());
    Maze one_sided = spiral.maze;
    // 0x35 is 3 * 16 + 5, cell (3, 5). Flipping its north bit makes it disagree with (3, 6), which
    // still holds the old state of the shared wall.
    one_sided[0x35] ^= WALL_NORTH; // recorded in one cell only
    write_bytes(dir + "/ONESIDED.MAZ", std::string(one_sided.begin(), one_sided.end()));
    Maze repaired = one_sided;
    // The tool draws a one-sided maze repaired, so the expected picture needs the same repair. The
    // call must return true here, as there is something to mend.
    ASSERT_TRUE(repair_maze(repaired));

    const struct {
        // file is what the tool is given; name is the title on the screen, which leaves out the
        // folder.
        std::string file, name;
        Maze drawn;
        bool warns;
    } cases[] = {
        {fixture_path("spiral_cells.txt"), "spiral_cells.txt", spiral.maze, false},
        {"ONESIDED.MAZ", "ONESIDED.MAZ", repaired, true},
    };
    for (const auto& c : cases) {
        const auto result = maze_tool({"show", c.file, "--png", "shot.png"}, dir);
        ASSERT_EQ(result.exit_code, 0) << c.name << ": " << result.err;
        EXPECT_TRUE(result.out.empty()) << c.name;
        // The same warning is looked for in both cases, so the first also proves that a consistent
        // maze is drawn without one.
        EXPECT_EQ(result.err.find("warning: ONESIDED.MAZ: drawn repaired") != std::string::npos,
                  c.warns)
            << result.err;
        const shot::Image image = shot::read_png(dir + "/shot.png");

        test::boot();
        // draw_maze is passed nothing but the name and takes the maze from the global
        // current_maze, so this must be set before the call and after the boot.
        current_maze = c.drawn;
        draw_maze(c.name);
        const pc::Frame frame = pc::render_frame(pc::video(), false);
        EXPECT_EQ(image.width, 640) << c.name;
        EXPECT_EQ(image.height, 480) << c.name;
        EXPECT_TRUE(image.rgb == frame.rgb) << c.name;
        // Without this, a second run that wrote nothing would be compared with the first picture.
        fs::remove(dir + "/shot.png");
    }
}

TEST(FormatsTool, ShowPngWithoutTheDataFilesSaysWhatIsMissing) {
    // The tool alone in its folder, run where all the data files are: those of the current
    // folder are never used.
    const std::string tool_dir = test::temp_dir(), dir = test::temp_dir();
    // The copied tool has no data files beside it, while the loop below fills the working folder
    // with them. A success would mean that the tool had looked in the current folder.
    fs::copy_file(test::run_dir() + "/quorvan-maze", tool_dir + "/quorvan-maze");
    for (const fs::directory_entry& entry : fs::directory_iterator(test::run_dir()))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
    const auto result =
        test::run_program(tool_dir + "/quorvan-maze",
                          {"show", fixture_path("spiral.txt"), "--png", "shot.png"}, {}, dir);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("cannot find the cell pictures grid0.grd to grid15.grd and "
                              "ROMAN.FON beside quorvan-maze or in the share/quorvan of its "
                              "installation"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(dir + "/shot.png"));
}

TEST(FormatsTool, OtherSizesCheckWithTheirGoalRegionAndConvertWhereTheFormHoldsThem) {
    const std::string dir = test::temp_dir();
    auto result = maze_tool({"check", fixture_path("size_21x21.txt"), fixture_path("size_1x1.txt"),
                             fixture_path("spiral.txt")},
                            dir);
    // The 1 x 1 maze fails the run: its one cell has no neighbour to the north, so the start
    // cannot be open that way.
    EXPECT_EQ(result.exit_code, 1);
    // The 21 x 21 goal is entered from the west at (15, 3), which is 15 + 3 = 18 moves from the
    // start. The 16 x 16 maze gets the short verdict, without its goal region.
    EXPECT_EQ(result.out,
              fixture_path("size_21x21.txt") +
                  ": ok: sound 21 x 21 maze (text), goal region (15, 2) to (17, 4) with 1 "
                  "entrance, goal 18 moves from the start\n" +
                  fixture_path("size_1x1.txt") +
                  ": FAIL: 1 x 1 maze (text), goal region (0, 0) with 0 entrances: start cell "
                  "not open only to the north (closed to the north)\n" +
                  fixture_path("spiral.txt") +
                  ": ok: sound 16 x 16 maze (text), goal 252 moves from the start\n");

    // No binary maze file but at 16 x 16; text and cell list at any size.
    result = maze_tool({"convert", fixture_path("size_32x32.txt"), "HALF.MAZ"}, dir);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("32 x 32 maze; the binary maze file holds 16 x 16"),
              std::string::npos)
        << result.err;
    // A refused conversion must not leave an empty or partial output.
    EXPECT_FALSE(fs::exists(dir + "/HALF.MAZ"));
    result = maze_tool({"convert", fixture_path("size_64x64.txt"), "big.txt"}, dir);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // The text form marks the goal cells, so a goal off the centre survives and nothing is warned
    // about.
    EXPECT_TRUE(result.err.empty()) << result.err;
    result = maze_tool({"convert", "big.txt", "big.num"}, dir);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // The cell list keeps the walls but not a goal off the centre, and says so.
    EXPECT_NE(result.err.find("warning: big.txt: the cell list form keeps no goal: read back, "
                              "the goal is the centre, not (63, 0) to (63, 1)"),
              std::string::npos)
        << result.err;
    const MazeRead text = read_maze_bytes(read_bytes(dir + "/big.txt"), "big.txt");
    const MazeRead cells = read_maze_bytes(read_bytes(dir + "/big.num"), "big.num");
    ASSERT_FALSE(text.error || cells.error);
    // Going through the iterators compares the wall bytes alone. The goals differ here, as the
    // cell list did not keep the one at (63, 0) to (63, 1).
    EXPECT_TRUE(
        std::equal(text.maze.begin(), text.maze.end(), cells.maze.begin(), cells.maze.end()));
    EXPECT_EQ(cells.maze.goal(), GoalRegion::centre(Grid{64, 64}));
    result = maze_tool({"convert", "big.num", "again.txt"}, dir);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    // The corridor runs through the centre in columns 31 and 32, so the centre has four
    // ways in, and the nearest of it, (31, 32), comes after 31 columns and 31 cells down.
    result = maze_tool({"check", "again.txt"}, dir);
    // A column takes 63 moves along and one across, 64 in all. After columns 0 to 30 that is 1984
    // moves, arriving at the top of column 31, (31, 63); 31 more go down to (31, 32), making 2015.
    EXPECT_EQ(result.out, "again.txt: ok: sound 64 x 64 maze (text), goal region (31, 31) to "
                          "(32, 32) with 4 entrances, goal " +
                              std::to_string(64 * 31 + 31) + " moves from the start\n");
}

// The picture keeps its 640 x 480 size whatever the maze measures, so a larger grid has to be
// fitted into the same screen.
TEST(FormatsTool, ShowPngDrawsAMazeOfAnySizeAsTheMazeScreenDoes) {
    const std::string dir = test::temp_dir();
    const std::string file = fixture_path("size_32x32.txt");
    const auto result = maze_tool({"show", file, "--png", "half.png"}, dir);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const shot::Image image = shot::read_png(dir + "/half.png");
    const MazeRead read = read_maze_bytes(read_bytes(file), "size_32x32.txt");
    ASSERT_FALSE(read.error);
    test::boot();
    // As in the 16 x 16 case, the maze is handed over through current_maze, and the title is the
    // bare file name although the tool was given a full path.
    current_maze = read.maze;
    draw_maze("size_32x32.txt");
    const pc::Frame frame = pc::render_frame(pc::video(), false);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_TRUE(image.rgb == frame.rgb);
}
