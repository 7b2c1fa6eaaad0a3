// quorvan-sim on maze files of our own: its JSON lines, its table, the speeds and bad files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/phases_support.h"
#include "support/test_support.h"

using namespace simtest;

namespace {

void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::string bytes_of(const Maze& maze) {
    return std::string(maze.begin(), maze.end());
}

class QuorvanSim : public testing::Test {
  protected:
    void SetUp() override {
        dir = test::temp_dir();
        // Run where an empty maze without inner walls is the one the mouse starts from.
        write_file(dir + "/NEWMAZE.DAT", bytes_of(open_maze()));
        write_file(dir + "/OPEN.MAZ", bytes_of(open_maze()));
        write_file(dir + "/CLOSED.MAZ", bytes_of(closed_goal_maze()));
    }
    test::ProgramResult sim(const std::vector<std::string>& args) {
        return test::run_program(test::run_dir() + "/quorvan-sim", args, {}, dir);
    }
    std::string dir;
};

TEST_F(QuorvanSim, OneJsonLinePerMaze) {
    const test::ProgramResult r = sim({"--json", "OPEN.MAZ", "CLOSED.MAZ"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // No warnings: only the summary.
    EXPECT_EQ(r.err.rfind("2 files: 1 solved, 1 impossible, 0 could not be read\n", 0), 0u)
        << r.err;
    EXPECT_EQ(r.err.find("quorvan-sim:"), std::string::npos) << r.err;
    const std::string out_route = "[0, 1, 2, 3, 4, 5, 6, 7, 23, 39, 55, 71, 87, 103, 119]";
    // Out along column 0 and row 7; back south along column 7 and west along row 0.
    // Fast run: 28 steps of 40 ms, turns west-north, north-east, the half turn, west-south.
    const std::string open =
        "{\"maze\": \"OPEN.MAZ\", \"explore\": {\"result\": 119, \"cells\": " + out_route +
        "}, \"optimum\": {\"result\": 119, \"route\": " + out_route +
        ", \"cells\": [119]}, \"return\": {\"cells\": [119, 118, 117, 116, 115, 114, 113, "
        "112, 96, 80, 64, 48, 32, 16, 0]}, \"fast_run\": {\"route\": " +
        out_route +
        ", \"blocked_steps\": 0}, \"ms\": {\"explore\": 900, \"optimum\": 750, \"return\": 960, "
        "\"fast_run\": 1420}}\n";
    ASSERT_GT(r.out.size(), open.size());
    EXPECT_EQ(r.out.substr(0, open.size()), open);
    const std::string closed = r.out.substr(open.size());
    EXPECT_EQ(closed.rfind("{\"maze\": \"CLOSED.MAZ\", \"explore\": {\"result\": \"impossible\", "
                           "\"cells\": [0, 1, ",
                           0),
              0u)
        << closed;
    EXPECT_EQ(closed.find("optimum"), std::string::npos); // later phases left out
    EXPECT_NE(closed.find("}, \"ms\": {\"explore\": "), std::string::npos);
    EXPECT_EQ(closed.back(), '\n');
}

TEST_F(QuorvanSim, SpeedsSetTheSlideFrames) {
    const struct {
        const char* speed;
        const char* explore_ms; // 14 steps of 26, 6 or 2 frames, one quarter turn
    } cases[] = {{"slow", "3700"}, {"medium", "900"}, {"fast", "340"}};
    for (const auto& c : cases) {
        const test::ProgramResult r = sim({"--json", "--speed", c.speed, "OPEN.MAZ"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_NE(r.out.find(std::string("\"ms\": {\"explore\": ") + c.explore_ms + ","),
                  std::string::npos)
            << c.speed << ": " << r.out;
    }
    EXPECT_EQ(sim({"--speed", "warp", "OPEN.MAZ"}).exit_code, 2);
    EXPECT_EQ(sim({}).exit_code, 2);
}

TEST_F(QuorvanSim, ReadableTable) {
    const test::ProgramResult r = sim({"OPEN.MAZ", "CLOSED.MAZ"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(r.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0].rfind("maze", 0), 0u);
    EXPECT_NE(lines[0].find("explore ms"), std::string::npos);
    // Name, goal, 15 cells explored in 14 steps, a path of 14 steps with 1 turn, the times.
    EXPECT_EQ(words(lines[1]), (std::vector<std::string>{"OPEN.MAZ", "0x77", "15", "14", "14", "1",
                                                         "900", "750", "960", "1420"}));
    const std::vector<std::string> closed = words(lines[2]);
    ASSERT_EQ(closed.size(), 10u);
    EXPECT_EQ(closed[1], "impossible");
    EXPECT_EQ(closed[4], "-");
    // The columns line up under the header.
    EXPECT_EQ(lines[1].size(), lines[0].size());
    EXPECT_EQ(lines[2].size(), lines[0].size());
}

TEST_F(QuorvanSim, BadFilesAreNamedAndTheRestStillRuns) {
    write_file(dir + "/SHORT.MAZ", std::string(100, '\0'));
    write_file(dir + "/NOTES.txt", "Mazes of the 1987 heats.\n");
    const test::ProgramResult r =
        sim({"--json", "MISSING.MAZ", "SHORT.MAZ", "NOTES.txt", "OPEN.MAZ"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("MISSING.MAZ: cannot open the file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("SHORT.MAZ: not a maze: 100 bytes"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("NOTES.txt: not a maze: neither"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.rfind("{\"maze\": \"OPEN.MAZ\"", 0), 0u) << r.out;
}

} // namespace
