// A hosted mouse's transcripts and logs as files: bounded, with a last line saying where and
// why they were cut, and never left half-made, even when the batch is interrupted or
// terminated.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/mazes.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Asks for the front wall again and again, then ends.
const char CHATTY_MOUSE[] = R"(import sys
for _ in range(400):
    print("wallFront", flush=True)
    sys.stdin.readline()
)";

// Says it has started, asks one thing and then waits for ever.
const char WAITING_MOUSE[] = R"(import sys, time
open("started", "w").close()
print("wallFront", flush=True)
sys.stdin.readline()
time.sleep(300)
)";

std::string folder_with(const char* mouse) {
    const std::string dir = test::temp_dir();
    std::ofstream(dir + "/mouse.py") << mouse;
    for (const char* name : {"A.MAZ", "B.MAZ"})
        std::ofstream(dir + "/" + name, std::ios::binary) << test::maze_fixture("spiral.txt");
    return dir;
}

std::string python(const std::string& script) {
    return std::string(QUORVAN_PYTHON3) + " " + script;
}

TEST(TranscriptFiles, CutAtTheirLimitWithALineSayingWhereAndWhy) {
    const std::string dir = folder_with(CHATTY_MOUSE);
    const test::ProgramResult r =
        test::run_program(test::run_dir() + "/quorvan-sim",
                          {"--mouse", python("mouse.py"), "--json", "--transcript", "talk",
                           "--transcript-limit", "1000", "A.MAZ"},
                          {}, dir);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The run went on past the cut: all its lines are counted.
    EXPECT_NE(r.out.find("\"lines\": 400,"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("quorvan-sim: A.MAZ: transcript cut at 1000 bytes (--transcript-limit): "
                         "talk/A.MAZ.txt\n"),
              std::string::npos)
        << r.err;
    std::istringstream transcript(test::read_file(dir + "/talk/A.MAZ.txt"));
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    for (std::string line; std::getline(transcript, line);) {
        lines.push_back(line);
        bytes += line.size() + 1;
    }
    ASSERT_GT(lines.size(), 2u);
    const std::string cut = lines.back();
    lines.pop_back();
    // Whole lines up to the limit, each as the protocol went.
    EXPECT_LE(bytes - cut.size() - 1, 1000u);
    EXPECT_GT(bytes - cut.size() - 1 + std::string("> wallFront\n").size(), 1000u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], i % 2 == 0 ? "> wallFront" : "< false") << "line " << i + 1;
    EXPECT_EQ(cut, "# cut here, after " + std::to_string(lines.size()) + " lines and " +
                       std::to_string(bytes - cut.size() - 1) +
                       " bytes: the limit of 1000 bytes (--transcript-limit); the run went on");
    for (const char* bad : {"0", "-1", "x"}) {
        const test::ProgramResult refused = test::run_program(
            test::run_dir() + "/quorvan-sim",
            {"--mouse", python("mouse.py"), "--transcript-limit", bad, "A.MAZ"}, {}, dir);
        EXPECT_EQ(refused.exit_code, 2) << bad;
    }
}

TEST(TranscriptFiles, NoTemporaryOutlivesAnInterruptedBatch) {
    for (const int sig : {SIGINT, SIGTERM}) {
        const std::string dir = folder_with(WAITING_MOUSE);
        const test::StartedProgram sim =
            test::start_program(test::run_dir() + "/quorvan-sim",
                                {"--mouse", python("mouse.py"), "-j", "2", "--transcript", "talk",
                                 "--mouse-log", "logs", "A.MAZ", "B.MAZ"},
                                dir, false, dir + "/errors.txt");
        ASSERT_GT(sim.pid, 0);
        // The transcripts are being written once a mouse has started.
        for (int i = 0; i < 2000 && !fs::exists(dir + "/started"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(fs::exists(dir + "/started")) << test::read_file(dir + "/errors.txt");
        ::kill(sim.pid, sig);
        const int status = test::wait_for_program(sim.pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
        for (const char* folder : {"/talk", "/logs"})
            EXPECT_EQ(test::entry_names(dir + folder), std::vector<std::string>{}) << sig;
    }
}

} // namespace
