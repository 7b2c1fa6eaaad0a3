// quorvan-sim over the contest mazes with many workers and in parts: the same output, error
// lines and exit code as one worker, and the summary of the parts' CSV rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Counts newline characters, so text after the last newline adds nothing: "a\nb" gives 1.
std::size_t count_lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The summary is the last lines of standard error, from the line counting the files.
std::string summary_of(const std::string& err) {
    // The first match decides the cut, so no error line ahead of the summary may contain these
    // words. Without a match the summary is empty and without_summary returns the whole text.
    const std::size_t at = err.find(" could not be read\n");
    if (at == std::string::npos) return "";
    // When the counting line is the very first one, rfind gives npos, and npos + 1 wraps to 0, the
    // start of the text.
    return err.substr(err.rfind('\n', at) + 1);
}

// Cuts by length from the end, which works because summary_of returns a tail of the same text.
std::string without_summary(const std::string& err) {
    return err.substr(0, err.size() - summary_of(err).size());
}

// dir and args are set together or stay null together, so SetUp need only look at dir before sim
// dereferences both.
class QuorvanSimBatch : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        const fs::path mazes = test::shared_mazes_dir();
        // Returning early leaves dir null, which SetUp turns into a skip of each test.
        if (!fs::is_directory(mazes) || !fs::is_directory(mazes.string() + "-text")) return;
        dir = new std::string(test::temp_dir());
        fs::create_directories(*dir + "/bad");
        // The length is passed explicitly because a literal of zero bytes would end at its first
        // one. The tests look for these 100 bytes in the error line.
        std::ofstream(*dir + "/bad/SHORT.MAZ", std::ios::binary) << std::string(100, '\0');
        std::ofstream(*dir + "/bad/notes.txt") << "Heats of the spring contest.\n";
        // Binary files with their index and README, a folder of bad files, the text forms,
        // a file that is missing and one named twice.
        args = new std::vector<std::string>{mazes.string(), "bad", mazes.string() + "-text",
                                            "MISSING.MAZ", mazes.string() + "/APEC2012.MAZ"};
    }
    // This also runs after an early return from SetUpTestSuite; deleting a null pointer does
    // nothing.
    static void TearDownTestSuite() {
        delete dir;
        delete args;
        dir = nullptr;
        args = nullptr;
    }
    // A skip raised in SetUp keeps the test body from running, so sim is not reached with null
    // pointers.
    void SetUp() override {
        if (!dir) GTEST_SKIP() << test::no_shared_mazes();
    }
    // Takes the options by value to append the shared inputs to them. The relative inputs, "bad"
    // and "MISSING.MAZ", are found from *dir, the folder the program is run in.
    static test::ProgramResult sim(std::vector<std::string> options) {
        options.insert(options.end(), args->begin(), args->end());
        return test::run_program(test::run_dir() + "/quorvan-sim", options, {}, *dir);
    }
    static std::string* dir;
    static std::vector<std::string>* args;
};

std::string* QuorvanSimBatch::dir = nullptr;
std::vector<std::string>* QuorvanSimBatch::args = nullptr;

} // namespace

TEST_F(QuorvanSimBatch, ManyWorkersPrintWhatOneWorkerPrints) {
    for (const char* form : {"--json", "--csv", "--speed=fast"}) {
        const test::ProgramResult one = sim({"-j", "1", form});
        // The two unreadable inputs, bad/SHORT.MAZ and MISSING.MAZ, are enough for exit code 1,
        // although the other mazes are solved.
        EXPECT_EQ(one.exit_code, 1) << form;
        EXPECT_GT(count_lines(one.out), 576u) << form;
        EXPECT_NE(one.err.find("MISSING.MAZ: cannot open the file\n"), std::string::npos);
        EXPECT_NE(one.err.find("bad/SHORT.MAZ: not a maze: 100 bytes"), std::string::npos);
        // The folders' files in no maze form are passed over (the index, the READMEs, the
        // notes); the short .MAZ is a maze file that cannot be read.
        EXPECT_NE(one.err.find("bad/notes.txt: skipped, no maze in any form\n"), std::string::npos);
        // 577 solved and 2 unreadable make 579; bad/notes.txt and the other files passed over are
        // not in the count.
        EXPECT_NE(summary_of(one.err).find("579 files: 577 solved, 0 impossible, 2 could not be "
                                           "read\n"),
                  std::string::npos)
            << one.err;
        // Three spellings of the option and no option at all, which leaves the number of workers
        // to the program.
        for (const std::vector<std::string>& jobs :
             std::vector<std::vector<std::string>>{{"-j", "2"}, {"-j7"}, {"--jobs=16"}, {}}) {
            std::vector<std::string> options = jobs;
            options.push_back(form);
            const test::ProgramResult many = sim(options);
            const std::string label = form + (jobs.empty() ? " default" : " " + jobs[0]);
            EXPECT_EQ(many.exit_code, one.exit_code) << label;
            // Compared inside EXPECT_TRUE so that a mismatch does not print both whole outputs,
            // hundreds of lines each.
            EXPECT_TRUE(many.out == one.out) << label;
            EXPECT_EQ(many.err, one.err) << label;
        }
    }
}

TEST_F(QuorvanSimBatch, PartsPutTogetherAreTheWholeRun) {
    const test::ProgramResult json = sim({"--json"});
    const test::ProgramResult csv = sim({"--csv"});
    ASSERT_EQ(csv.exit_code, 1);
    for (const int parts : {1, 4, 7}) {
        std::string jsons, csvs, errors;
        std::vector<std::string> part_files;
        // Opposite extremes, so the first part sets both.
        std::size_t smallest = SIZE_MAX, largest = 0;
        for (int k = 1; k <= parts; ++k) {
            const std::string shard = std::to_string(k) + "/" + std::to_string(parts);
            const test::ProgramResult j = sim({"--json", "--shard", shard, "-j", "3"});
            const test::ProgramResult c = sim({"--csv", "--shard=" + shard});
            jsons += j.out;
            // The parts are joined with nothing removed, so the header row may come from part 1
            // alone; the file count below takes off one line there for the same reason.
            csvs += c.out;
            // Each part ends with a summary of its own, which has to go before the error lines can
            // be joined.
            errors += without_summary(c.err);
            // A part answers for its own files: it exits with 1 only if one of its rows is
            // unreadable. A skipped file leaves the code at 0.
            EXPECT_EQ(c.exit_code, c.out.find(",unreadable,") == std::string::npos ? 0 : 1)
                << shard;
            // The part's files: its rows and the files it passed over.
            std::size_t files = count_lines(c.out) - (k == 1 ? 1 : 0);
            // Adds one for each skip message; ++at moves past the match just found, or the search
            // would find it again.
            for (std::size_t at = 0;
                 (at = c.err.find(": skipped, no maze in any form\n", at)) != std::string::npos;
                 ++at)
                ++files;
            smallest = std::min(smallest, files);
            largest = std::max(largest, files);
            part_files.push_back("part" + std::to_string(k) + ".csv");
            std::ofstream(*dir + "/" + part_files.back(), std::ios::binary) << c.out;
        }
        EXPECT_TRUE(jsons == json.out) << parts;
        EXPECT_TRUE(csvs == csv.out) << parts;
        // Every file's error line comes from the part that holds it.
        EXPECT_EQ(errors, without_summary(csv.err)) << parts;
        // Skipped files count towards a part's share, and no two parts may differ by more than one
        // file.
        EXPECT_LE(largest - smallest, 1u) << parts;

        part_files.insert(part_files.begin(), "--summary");
        const test::ProgramResult summary =
            test::run_program(test::run_dir() + "/quorvan-sim", part_files, {}, *dir);
        // The unreadable rows carry the exit code over: reading the saved rows gives 1, as the run
        // itself did.
        EXPECT_EQ(summary.exit_code, 1) << summary.err;
        // With --summary the figures go to standard output, while a batch run puts the same text
        // on standard error.
        EXPECT_EQ(summary.out, summary_of(csv.err)) << parts;
    }
}

TEST_F(QuorvanSimBatch, MorePartsThanMazesAndBadParts) {
    const std::string one = test::shared_mazes_dir() + "/APEC2012.MAZ";
    const auto run = [&](const std::vector<std::string>& args) {
        return test::run_program(test::run_dir() + "/quorvan-sim", args, {}, *dir);
    };
    const test::ProgramResult whole = run({"--csv", one, one});
    std::string parts;
    // Two inputs over five parts leave at least three parts without a maze; those must still exit
    // with 0.
    for (int k = 1; k <= 5; ++k) {
        const test::ProgramResult part =
            run({"--csv", "--shard", std::to_string(k) + "/5", one, one});
        EXPECT_EQ(part.exit_code, 0) << k;
        parts += part.out;
    }
    EXPECT_EQ(parts, whole.out);
    // Part numbers run from 1 to the number of parts, so 0/3 and 4/3 are refused, as is anything
    // after the second number.
    for (const char* bad : {"0/3", "4/3", "3", "1/0", "a/b", "1/3x", "-1/3"})
        EXPECT_EQ(run({"--shard", bad, one}).exit_code, 2) << bad;
    for (const char* bad : {"0", "-1", "x", "1025"}) EXPECT_EQ(run({"-j", bad, one}).exit_code, 2);
    // Here -j is the last argument and has no value to take.
    EXPECT_EQ(run({"--csv", "-j"}).exit_code, 2);
}

TEST_F(QuorvanSimBatch, SummaryRefusesWhatIsNotItsRows) {
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(*dir + "/" + name, std::ios::binary) << text;
    };
    const std::string mouse_row = "OPEN.MAZ,./m,exit 0,3,9,4,,3,1,-1,-1,3,1,2,-1,2,2000,90\n";
    write("table.csv", "maze    result\n");
    // Each of these two rows has a valid form, but a solver's row of 14 fields and a mouse's row
    // of 18 may not share a summary.
    write("mixed.csv", "OPEN.MAZ,0x77,15,14,14,1,16,16,yes,900,750,1020,1480,0\n" + mouse_row);
    // The opening quote is never closed.
    write("quote.csv", "\"OPEN.MAZ,0x77,15,14,14,1,16,16,yes,900,750,1020,1480,0\n");
    write("number.csv", "OPEN.MAZ,0x77,15,many,14,1,16,16,yes,900,750,1020,1480,0\n");
    write("mouse.csv", mouse_row);
    const auto summary = [&](const std::vector<std::string>& files) {
        std::vector<std::string> args = {"--summary"};
        args.insert(args.end(), files.begin(), files.end());
        return test::run_program(test::run_dir() + "/quorvan-sim", args, {}, *dir);
    };
    for (const char* bad : {"table.csv", "mixed.csv", "quote.csv", "number.csv", "none.csv"}) {
        const test::ProgramResult r = summary({bad});
        EXPECT_EQ(r.exit_code, 2) << bad;
        // rfind with position 0 tests for a prefix: the message must start with the program's name
        // and the file's.
        EXPECT_EQ(r.err.rfind(std::string("quorvan-sim: ") + bad + ": ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "") << bad;
    }
    const test::ProgramResult mouse = summary({"mouse.csv"});
    EXPECT_EQ(mouse.exit_code, 0) << mouse.err;
    EXPECT_EQ(mouse.out, "1 file: 0 solved, 1 not solved, 0 could not be read\n"
                         "ends: 1 exit 0\n"
                         "motions: mean 3.0, worst 3 (OPEN.MAZ)\n");
    // Rows are outside input: what they name reaches the terminal made safe.
    write("sim_names.csv", "\x1b]0;x\x07,0x77,15,14,14,1,16,16,yes,900,750,1020,1480,0\n");
    // The quoted name holds a comma, which must stay part of the name. In these literals a hex
    // escape runs on over any hex digits after it; the space after \x07 ends it before the 0.
    write("mouse_names.csv",
          "\"\x1b[2J,\",./m,\"exit\x07 0\",3,9,4,,3,1,-1,-1,3,1,2,-1,2,2000,90\n");
    EXPECT_EQ(summary({"mouse_names.csv"}).out,
              "1 file: 0 solved, 1 not solved, 0 could not be read\n"
              "ends: 1 exit\\x07 0\n"
              "motions: mean 3.0, worst 3 (\\x1B[2J,)\n");
    const test::ProgramResult sims = summary({"sim_names.csv"});
    // Neither the raw escape byte nor a shortened name will do: the control bytes must appear
    // spelled out as \x1B and \x07.
    EXPECT_EQ(sims.out.find('\x1b'), std::string::npos) << sims.out;
    EXPECT_NE(sims.out.find("(\\x1B]0;x\\x07)"), std::string::npos) << sims.out;
}
