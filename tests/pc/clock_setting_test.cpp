// QUORVAN_CLOCK: where the wall clock of the headless machine, and of a child program on
// a virtual clock, starts; a value out of range stops the machine at power-on.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "pc/clock.h"
#include "pc/host/child/child_link.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "support/test_support.h"

namespace {

// In order: too big for 64 bits, the largest signed 64-bit value, one second past the upper limit,
// below zero, trailing letters, a hex prefix, and a leading space. The last three must be refused
// as text, although a lenient number parser would take a value from them.
const char* const BAD_CLOCKS[] = {
    "99999999999999999999", "9223372036854775807", "253402300800", "-1", "12abc", "0x10", " 5",
};

class ClockSetting : public testing::Test {
  protected:
    // The environment belongs to the whole process, so a value left set would reach the tests that
    // boot after this one.
    void TearDown() override { unsetenv("QUORVAN_CLOCK"); }
};

TEST_F(ClockSetting, StartsTheWallClockThatTheVirtualClockMovesOn) {
    // The two ends of the accepted range and an ordinary value between them.
    for (const long long seconds : {0LL, 1700000000LL, 253402300799LL}) {
        setenv("QUORVAN_CLOCK", std::to_string(seconds).c_str(), 1);
        test::boot("wait:5000 a");
        EXPECT_EQ(pc::wall_time(), seconds);
        EXPECT_EQ(pc::read_code(), 'a');
        // Reading the key lets the scripted 5000 ms pass on the virtual clock. For the last value
        // this ends above 253402300799: the limit holds for the start only, not for the running
        // clock.
        EXPECT_EQ(pc::wall_time(), seconds + 5);
    }
}

TEST_F(ClockSetting, OutOfRangeStopsTheHeadlessMachineWithTheRange) {
    // Each value runs in a process of its own, so its setenv does not reach this one. A machine
    // that accepted the value would get to exit(0) and fail the test, which wants code 2 and the
    // range on stderr.
    for (const char* bad : BAD_CLOCKS) {
        SCOPED_TRACE(bad);
        EXPECT_EXIT(
            {
                setenv("QUORVAN_CLOCK", bad, 1);
                test::boot("wait:5000 a");
                pc::read_code();
                std::printf("%lld\n", static_cast<long long>(pc::wall_time()));
                std::exit(0);
            },
            testing::ExitedWithCode(2), "QUORVAN_CLOCK.*from 0 to 253402300799");
    }
}

// The variables must all be set before power_on. Code 9 marks a link that could not be set up, so
// that it cannot pass for the expected code 2.
TEST_F(ClockSetting, OutOfRangeStopsAChildOnAVirtualClock) {
    EXPECT_EXIT(
        {
            // The link a parent hands its child: a shared page and a packet socket.
            const int screen = memfd_create("screen", 0);
            int ends[2];
            if (screen < 0 || ftruncate(screen, sizeof(pc::host::SharedScreen)) != 0 ||
                socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0)
                std::exit(9);
            setenv(pc::host::CHILD_SCREEN_VARIABLE, std::to_string(screen).c_str(), 1);
            setenv(pc::host::CHILD_LINK_VARIABLE, std::to_string(ends[0]).c_str(), 1);
            setenv(pc::host::CHILD_CLOCK_VARIABLE, "virtual", 1);
            setenv("QUORVAN_HOST", pc::host::CHILD_HOST_VALUE, 1);
            setenv("QUORVAN_CLOCK", BAD_CLOCKS[1], 1);
            pc::power_on();
            pc::wait_until(5000);
            std::printf("%lld\n", static_cast<long long>(pc::wall_time()));
            std::exit(0);
        },
        testing::ExitedWithCode(2), "QUORVAN_CLOCK.*from 0 to 253402300799");
}

} // namespace
