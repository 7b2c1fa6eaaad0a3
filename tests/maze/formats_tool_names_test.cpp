// quorvan-maze's arguments and names: "--" ends the options, and what it prints about files
// is safe for a terminal whatever bytes their names and contents hold.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/mazes.h"
#include "support/test_support.h"

namespace {

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

test::ProgramResult maze_tool(const std::vector<std::string>& args, const std::string& dir) {
    return test::run_program(test::run_dir() + "/quorvan-maze", args, {}, dir);
}

// No control byte but the line ends.
bool plain_text(const std::string& text) {
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) return false;
    return true;
}

TEST(FormatsToolNames, AfterTwoDashesEveryArgumentIsAFile) {
    const std::string dir = test::temp_dir();
    const Maze open = test::open_maze();
    for (const char* name : {"-x.MAZ", "--png"})
        write_bytes(dir + "/" + name, std::string(open.begin(), open.end()));

    auto r = maze_tool({"check", "-x.MAZ"}, dir);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("quorvan-maze: unknown option -x.MAZ"), std::string::npos) << r.err;

    r = maze_tool({"check", "--", "-x.MAZ", "--png"}, dir);
    EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << r.err;
    // Checked, and found without the start cell's east wall.
    EXPECT_EQ(r.out.rfind("-x.MAZ: FAIL: start cell not open only to the north", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n--png: FAIL: start cell not open only"), std::string::npos) << r.out;

    r = maze_tool({"show", "--", "--png"}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("o---o", 0), 0u) << r.out;

    r = maze_tool({"convert", "--", "-x.MAZ", "-x.txt"}, dir);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::ifstream converted(dir + "/-x.txt");
    EXPECT_TRUE(converted.good());
}

TEST(FormatsToolNames, ControlBytesInNamesAndContentsComeOutEscaped) {
    const std::string dir = test::temp_dir();
    const std::string name = "A\x1b[2J\x9b.txt";
    // A cell list whose second line sets the terminal's title, then rings.
    write_bytes(dir + "/" + name, "0 0 1 0 0 0\n\x1b]0;pwned\x07 x\n");

    auto r = maze_tool({"check", name}, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(plain_text(r.out)) << r.out;
    EXPECT_EQ(r.out.rfind("A\\x1B[2J\\x9B.txt: FAIL: line 2: \"\\x1B]0;pwned\\x07 x\"", 0), 0u)
        << r.out;

    r = maze_tool({"show", name}, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(plain_text(r.err)) << r.err;
    EXPECT_EQ(r.err.rfind("quorvan-maze: A\\x1B[2J\\x9B.txt: line 2: \"\\x1B]0;pwned\\x07 x\"", 0),
              0u)
        << r.err;

    r = maze_tool({"convert", "\x1b[2J.txt", "out.txt"}, dir);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "quorvan-maze: \\x1B[2J.txt: cannot open the file\n");
}

} // namespace
