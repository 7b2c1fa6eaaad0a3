// quorvan-sim --summary over results files of any length, and rows no run could have written.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

// A hosted mouse's row: motions, best_run_turns and score in the fields given.
std::string mouse_row(const std::string& maze, const std::string& motions,
                      const std::string& best_turns = "-1", const std::string& score = "2000") {
    // No header line goes before the rows, so the nth row a test writes is line n in the program's
    // messages.
    return maze + ",./m,exit 0," + motions + ",9,4,,3,1,-1," + best_turns + ",3,1,2,-1,2," + score +
           ",90\n";
}

// A row of Quorvan's own mouse: exploration steps, the four phases' times.
std::string own_row(const std::string& steps, const std::string& explore_ms,
                    const std::string& fast_run_ms = "1480") {
    // Only the first and last phase times vary; the middle two stay 750 and 1020, so the defaults
    // with an explore_ms of 900 add up to 4150.
    return "OPEN.MAZ,0x77,15," + steps + ",14,1,16,16,yes," + explore_ms + ",750,1020," +
           fast_run_ms + ",0\n";
}

class QuorvanSimSummary : public testing::Test {
  protected:
    void SetUp() override { dir = test::temp_dir(); }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the program starts. Writing a name again replaces its contents.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    test::ProgramResult summary(const std::string& file) const {
        // Run from dir, so the bare file name resolves and the expected messages carry no path.
        return test::run_program(test::run_dir() + "/quorvan-sim", {"--summary", file}, {}, dir);
    }
    std::string dir;
};

TEST_F(QuorvanSimSummary, ReadsResultsFilesOfAnyLength) {
    // Thousands of rows, as the parts of a run over a large collection give.
    std::string rows;
    // Each row is at least 54 bytes, which puts the whole file near 170,000. Equal motions
    // throughout also make every row a tie for worst, and the first, M0.MAZ, must be named.
    for (int i = 0; i < 3000; ++i) rows += mouse_row("M" + std::to_string(i) + ".MAZ", "7");
    write("parts.csv", rows);
    ASSERT_GT(rows.size(), 128u * 1024u);
    const test::ProgramResult r = summary("parts.csv");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "3000 files: 0 solved, 3000 not solved, 0 could not be read\n"
                     "ends: 3000 exit 0\n"
                     "motions: mean 7.0, worst 7 (M0.MAZ)\n");
    // One row may not grow without end.
    write("long.csv", mouse_row("A.MAZ", "1") + "\"" + std::string(70000, 'x') + "\"\n");
    // The quoted field alone passes 65536 bytes. The sound row before it does not save the file:
    // the exit code is 2.
    const test::ProgramResult long_row = summary("long.csv");
    EXPECT_EQ(long_row.exit_code, 2);
    EXPECT_EQ(long_row.err, "quorvan-sim: long.csv: line 2: a row longer than 65536 bytes\n");
}

TEST_F(QuorvanSimSummary, RowsOutOfRangeAreRefusedWithTheirLine) {
    const std::string good = mouse_row("A.MAZ", "3");
    const std::string big = "9223372036854775807";
    const struct {
        const char* name;
        std::string rows;
        // The start of the message after the line number; it may stop short of the full text.
        const char* why;
    } cases[] = {
        {"negative motions", good + mouse_row("B.MAZ", "-5"), "motions -5 out of range"},
        {"score -inf", good + mouse_row("B.MAZ", "3", "2", "-inf"), "score -inf out of range"},
        {"score nan", good + mouse_row("B.MAZ", "3", "2", "nan"), "score nan out of range"},
        {"negative score", good + mouse_row("B.MAZ", "3", "2", "-4"), "score -4 out of range"},
        {"best run turns", good + mouse_row("B.MAZ", "3", "-7"), "best_run_turns -7 out of"},
        {"negative steps", own_row("14", "900") + own_row("-3", "900"), "exploration_steps -3"},
        {"negative time", own_row("14", "900") + own_row("14", "-1"), "explore_ms -1 out of"},
        {"times past 64 bits", own_row("14", "900") + own_row("14", big, big),
         "the phases' times add up past"},
    };
    for (const auto& c : cases) {
        write("rows.csv", c.rows);
        const test::ProgramResult r = summary("rows.csv");
        EXPECT_EQ(r.exit_code, 2) << c.name;
        // rfind from position 0 matches only at the start, so nothing may be printed before this
        // message.
        EXPECT_EQ(r.err.rfind(std::string("quorvan-sim: rows.csv: line 2: ") + c.why, 0), 0u)
            << c.name << ": " << r.err;
        // The good first row must not leave a partial summary behind.
        EXPECT_EQ(r.out, "") << c.name;
    }
}

TEST_F(QuorvanSimSummary, SumsOfLargeFiguresDoNotWrap) {
    // The largest signed 64-bit value, so adding two would overflow. The mean prints one higher,
    // ending in 808, because a double cannot hold 2^63 - 1 and rounds to 2^63; the worst stays an
    // exact integer.
    const std::string big = "9223372036854775807";
    write("big.csv", mouse_row("A.MAZ", big) + mouse_row("B.MAZ", big));
    const test::ProgramResult r = summary("big.csv");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "2 files: 0 solved, 2 not solved, 0 could not be read\n"
                     "ends: 2 exit 0\n"
                     "motions: mean 9223372036854775808.0, worst " +
                         big + " (A.MAZ)\n");
}

} // namespace
