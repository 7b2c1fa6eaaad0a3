// The fatal stop: the start-up mode, the message with a bell on standard output, code 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pc/video.h"
#include "support/test_support.h"
#include "ui/fatal.h"
#include "ui/graphics.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `stop` from graphics mode in a death-test child and returns what it wrote on
// standard output. The child reports on standard error the mode it ended in.
template <typename Stop> std::string stdout_of_stop(Stop stop) {
    // Outside the test's temporary folders, which the child removes as it exits.
    const std::string path = test::run_dir() + "/../fatal_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".out";
    EXPECT_EXIT(
        {
            test::boot();
            set_video_mode(MODE_VGA);
            if (!std::freopen(path.c_str(), "w", stdout)) std::abort();
            std::atexit([] {
                std::fputs(pc::current_mode() == pc::MODE_STARTUP ? "startup" : "graphics", stderr);
            });
            stop();
        },
        ::testing::ExitedWithCode(1), "^startup$");
    const std::string out = slurp(path);
    std::filesystem::remove(path);
    return out;
}

TEST(FatalStopDeathTest, MessageBellNewlineAndExitCodeOneInTheStartUpMode) {
    EXPECT_EQ(stdout_of_stop([] { fatal_stop("msg"); }), "msg\a\n");
}

TEST(FatalStopDeathTest, CantOpenNamesTheFile) {
    EXPECT_EQ(stdout_of_stop([] { fatal_cant_open("head.pic"); }),
              "Error : Can't open file head.pic !!!\a\n");
}

} // namespace
