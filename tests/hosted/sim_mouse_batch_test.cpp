// quorvan-sim --mouse with many workers, each its own mouse process, and in parts: the same
// rows, transcripts, error lines (lines without a reply reported once per kind over all the
// runs) and exit code as one worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "hosted/hosted_support.h"
#include "support/mazes.h"

using namespace hostedtest;
namespace fs = std::filesystem;

namespace {

// Runs the simulator over one awkward list of mazes in different ways and compares the results
// with each other, so few expected texts are spelled out. SetUp builds the list once per test, and
// run() appends it to whatever options a test gives, so two runs differ by those options alone.
// Relative paths in the options land in the test's temporary folder, which is also where the tests
// look for transcripts and write the parts. The last test uses the folder but its own maze instead
// of the list.
class SimMouseBatch : public testing::Test {
  protected:
    void SetUp() override {
        const fs::path mazes = test::shared_mazes_dir();
        // Skipping returns from SetUp and keeps the test body from running; the inserts further
        // down need at least 8 mazes in the list.
        if (!fs::is_directory(mazes)) GTEST_SKIP() << test::no_shared_mazes();
        dir = test::temp_dir();
        for (const fs::directory_entry& entry : fs::directory_iterator(mazes))
            files.push_back(entry.path().string());
        // Directory order is unspecified; sorting fixes which 40 mazes are kept and where they
        // stand.
        std::sort(files.begin(), files.end());
        files.resize(std::min<std::size_t>(files.size(), 40));
        std::ofstream(dir + "/SHORT.MAZ", std::ios::binary) << std::string(100, '\0');
        // A file that holds no maze, one that is missing, and a maze named twice.
        files.insert(files.begin() + 3, dir + "/SHORT.MAZ");
        // With mazes m0 to m39 the list becomes m0 m1 m2 SHORT m3 to m7 MISSING m8 to m39 m0: 43
        // entries, the count the summary is searched for.
        files.insert(files.begin() + 9, dir + "/MISSING.MAZ");
        files.push_back(files[0]);
    }
    test::ProgramResult run(std::vector<std::string> args) {
        args.insert(args.end(), files.begin(), files.end());
        return sim(args, dir);
    }
    std::string dir;
    std::vector<std::string> files;
};

// Sorted so that two folders can be compared as lists; subfolders are listed by name too, so a
// leftover one would show.
std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(SimMouseBatch, ManyMiceAtOnceReportAsOne) {
    for (const char* form : {"--json", "--csv"}) {
        const std::vector<std::string> follower = {"--mouse", wall_follower(), "--max-motions",
                                                   "2000", form};
        std::vector<std::string> one = follower, many = follower;
        one.insert(one.end(), {"-j", "1", "--transcript", "one"});
        many.insert(many.end(), {"-j", "6", "--transcript", "many"});
        const test::ProgramResult a = run(one), b = run(many);
        EXPECT_EQ(a.exit_code, 1) << a.err;
        EXPECT_EQ(b.exit_code, a.exit_code);
        // EXPECT_TRUE keeps a mismatch from printing both outputs in full.
        EXPECT_TRUE(a.out == b.out) << form;
        EXPECT_EQ(a.err, b.err) << form;
        EXPECT_NE(a.err.find("MISSING.MAZ: cannot open the file\n"), std::string::npos) << a.err;
        const std::vector<std::string> names = listing(dir + "/one");
        // 43 entries give 40 transcripts: the two bad files leave none, and the repeated maze adds
        // no name.
        EXPECT_EQ(names.size(), 40u);
        EXPECT_EQ(listing(dir + "/many"), names); // nothing of the parts left behind
        for (const std::string& name : names)
            EXPECT_TRUE(read_file(dir + "/one/" + name) == read_file(dir + "/many/" + name))
                << name;
    }

    // Error lines of the mice, and lines without a reply of kinds that differ from maze to
    // maze: reported once per kind, 32 kinds at most, in the order of the mazes.
    const std::vector<std::string> noisy = {"--mouse", python_mouse("noisy_mouse.py"), "--csv",
                                            "--mouse-log", "-"};
    std::vector<std::string> one = noisy, many = noisy;
    one.insert(one.end(), {"-j", "1"});
    many.insert(many.end(), {"-j", "8"});
    const test::ProgramResult a = run(one), b = run(many);
    EXPECT_EQ(b.exit_code, a.exit_code);
    EXPECT_TRUE(a.out == b.out);
    EXPECT_EQ(a.err, b.err);
    // Needs this maze to be among the first 40 by name.
    EXPECT_NE(a.err.find("AAMC2016.MAZ: hello from the noisy mouse\n"), std::string::npos) << a.err;
    EXPECT_NE(a.err.find("unknown command 'noise"), std::string::npos) << a.err;
    EXPECT_NE(a.err.find("more lines without a reply; no more are reported\n"), std::string::npos)
        << a.err;
}

TEST_F(SimMouseBatch, PartsAndAMouseThatCannotStart) {
    const std::vector<std::string> follower = {"--mouse", wall_follower(), "--max-motions", "500",
                                               "--csv"};
    // No -j here or for the parts, so the program's own default applies to both.
    const test::ProgramResult whole = run(follower);
    std::string parts;
    std::vector<std::string> summary_args = {"--summary"};
    for (int k = 1; k <= 3; ++k) {
        std::vector<std::string> args = follower;
        args.insert(args.end(), {"--shard", std::to_string(k) + "/3"});
        const test::ProgramResult part = run(args);
        parts += part.out;
        const std::string file = "part" + std::to_string(k) + ".csv";
        // The temporary stream closes at the end of the statement, so the part is complete on disk
        // before the summary reads it.
        std::ofstream(dir + "/" + file, std::ios::binary) << part.out;
        summary_args.push_back(file);
    }
    // Joined in the order 1/3, 2/3, 3/3 with nothing between, so no line may be lost or repeated
    // where parts meet.
    EXPECT_TRUE(parts == whole.out);
    const test::ProgramResult summary = sim(summary_args, dir);
    EXPECT_EQ(summary.exit_code, 1);
    const std::size_t at = whole.err.find("43 files: ");
    // Must stop the test here: substr throws when given npos.
    ASSERT_NE(at, std::string::npos) << whole.err;
    // The summary goes to standard output here but ends standard error in a full run, so
    // everything from the count onwards has to match.
    EXPECT_EQ(summary.out, whole.err.substr(at));

    // A mouse that cannot start ends the run at the first maze, with one worker or many.
    const std::vector<std::string> missing = {"--mouse", "no-such-mouse-program", "--json"};
    std::vector<std::string> one = missing, many = missing;
    one.insert(one.end(), {"-j", "1"});
    many.insert(many.end(), {"-j", "5"});
    const test::ProgramResult a = run(one), b = run(many);
    EXPECT_EQ(a.exit_code, 2);
    EXPECT_EQ(b.exit_code, 2);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.err, b.err);
    // Only the beginning is compared, as the folders of PATH differ between machines.
    EXPECT_EQ(a.err.rfind("quorvan-sim: cannot start 'no-such-mouse-program', looked for in the "
                          "folders of PATH: ",
                          0),
              0u)
        << a.err;
}

TEST_F(SimMouseBatch, NamesInTheTableAndTheSummaryComeOutSafe) {
    // The name starts with a real escape byte; the expected texts below hold the four characters
    // \x1B in its place.
    const std::string name = "\x1b[31mRED.MAZ";
    write_maze(dir + "/" + name, test::open_maze());
    const test::ProgramResult r =
        sim({"--mouse", wall_follower(), "--max-motions", "50", name, name}, dir);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\\x1B[31mRED.MAZ "), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("worst 50 (\\x1B[31mRED.MAZ)\n"), std::string::npos) << r.err;
}
