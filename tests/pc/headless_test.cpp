// The headless machine: script delivery, the virtual clock, snapshots, the end of keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pc/clock.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "support/test_support.h"

namespace {

// Drives the headless machine with key scripts and checks what a program on it sees: keys, virtual
// time, snapshots, video modes and exits. test::boot takes the script, and read_code and
// key_waiting work through it. Time moves only as the program asks for it: waits and blocking
// reads jump ahead, while an empty poll costs one millisecond. Cases that end the process run
// inside EXPECT_EXIT, which gives them a child process.
TEST(Headless, KeysArriveOneAtATimeInOrder) {
    test::boot("a F1 Enter");
    EXPECT_EQ(pc::read_code(), 'a');
    // F1 has no character, so it takes two reads: 0 first, then 59. Enter is a single 13.
    EXPECT_EQ(pc::read_code(), 0);
    EXPECT_EQ(pc::read_code(), 59);
    EXPECT_EQ(pc::read_code(), 13);
}

TEST(Headless, DelaysJumpAndEmptyPollsMoveTheClockByOneMillisecond) {
    test::boot("");
    const std::int64_t start = pc::clock_ms();
    pc::wait_until(start + 4000);
    EXPECT_EQ(pc::clock_ms(), start + 4000);
    EXPECT_FALSE(pc::key_waiting());
    EXPECT_EQ(pc::clock_ms(), start + 4001);
}

TEST(Headless, WaitHoldsTheNextKeyBack) {
    test::boot("a wait:500 b");
    EXPECT_EQ(pc::read_code(), 'a');
    const std::int64_t read_a = pc::clock_ms();
    // Polls see nothing until 500 virtual ms after 'a' was read.
    int polls = 0;
    while (!pc::key_waiting()) ++polls;
    EXPECT_GE(pc::clock_ms() - read_a, 500);
    // An empty poll moves the clock by 1 ms. The poll that reaches 500 ms may already report the
    // key, so 499 empty ones are enough.
    EXPECT_GE(polls, 499);
    EXPECT_EQ(pc::read_code(), 'b');
}

TEST(Headless, BlockingReadJumpsToTheWaitingKey) {
    test::boot("wait:1000 x");
    EXPECT_EQ(pc::read_code(), 'x');
    // Exactly 1000, since the clock starts at 0 on boot and the read itself adds nothing to the
    // wait.
    EXPECT_EQ(pc::clock_ms(), 1000);
}

TEST(Headless, WaitsAddUpPastThirtyTwoBitsOfMilliseconds) {
    // Each wait fits in 32 signed bits, but their sum of 4000000000 is above 2147483647, so the
    // running time needs a 64-bit type.
    test::boot("wait:2000000000 wait:2000000000 a");
    EXPECT_EQ(pc::read_code(), 'a');
    EXPECT_EQ(pc::clock_ms(), 4000000000);
    EXPECT_FALSE(pc::key_waiting()); // and polls still move it on
    EXPECT_EQ(pc::clock_ms(), 4000000001);
}

TEST(Headless, SnapshotsShowTheScreenAfterTheKeyWasRead) {
    const std::string dir = test::temp_dir();
    const std::string cells = dir + "/cells.txt", png = dir + "/shot.png";
    // The snapshots stand between the two keys and are taken when the program asks for 'b'. What
    // it drew after reading 'a' is therefore in them.
    test::boot("a cells:" + cells + " screen:" + png + " b");
    ASSERT_TRUE(pc::set_mode(pc::MODE_TEXT));
    EXPECT_EQ(pc::read_code(), 'a');
    pc::video().text[0] = 0xC9; // ╔ at row 1, column 1
    // Text memory alternates character and attribute bytes, so index 2 is the character in the
    // second column.
    pc::video().text[2] = 'Q';
    EXPECT_EQ(pc::read_code(), 'b');
    std::ifstream in(cells);
    std::string first;
    std::getline(in, first);
    // The corner takes three bytes in UTF-8 and the Q one, hence four bytes for two cells.
    EXPECT_EQ(first.substr(0, 4), "\u2554Q");
    int lines = 1;
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, 25);
    std::ifstream image(png, std::ios::binary);
    char signature[8] = {};
    image.read(signature, 8);
    // A PNG file opens with a non-ASCII byte, and the letters follow from the second byte on.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(Headless, ProgramEndsWithExitCodeThreeWhenKeysRunOut) {
    EXPECT_EXIT(
        {
            test::boot("a");
            pc::read_code();
            pc::read_code();
        },
        testing::ExitedWithCode(3), "headless: no more keys");
}

TEST(Headless, EndlessPollingEndsTooWhenKeysRunOut) {
    // The loop has no end of its own, so only the machine can stop it.
    EXPECT_EXIT(
        {
            test::boot("");
            for (;;) pc::key_waiting();
        },
        testing::ExitedWithCode(3), "headless: no more keys");
}

TEST(Headless, UnknownTokenStopsAtPowerOn) {
    // The valid Enter is never delivered: boot checks the whole script before any key is read.
    EXPECT_EXIT(test::boot("Enter Bogus"), testing::ExitedWithCode(2), "unknown token 'Bogus'");
}

TEST(Headless, ModeMinusOneKeepsTheMemory) {
    test::boot("");
    ASSERT_TRUE(pc::set_mode(pc::MODE_TEXT));
    pc::video().text[0] = 'Z';
    ASSERT_TRUE(pc::set_mode(pc::MODE_STARTUP));
    EXPECT_EQ(pc::current_mode(), pc::MODE_STARTUP);
    EXPECT_EQ(pc::video().text[0], 'Z');
    // The next write brings the window back in the memory's mode, before any present.
    pc::video().text[0] = 'Y';
    EXPECT_EQ(pc::current_mode(), pc::MODE_TEXT);
}

TEST(Headless, GraphicsModesHaveTheirSizes) {
    test::boot("");
    ASSERT_TRUE(pc::set_mode(pc::MODE_EGA_640x200));
    EXPECT_EQ(pc::video().height, 200);
    ASSERT_TRUE(pc::set_mode(pc::MODE_VGA_640x480));
    EXPECT_EQ(pc::video().height, 480);
    // An unsupported mode is refused with false and does not end the program.
    EXPECT_FALSE(pc::set_mode(13));
}

} // namespace
