// The window backend's clock past 2^31 milliseconds (24.8 days): delays still sleep
// their time, and a held key goes on repeating.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "pc/clock.h"
#include "pc/host/sdl/sdl_backend.h"
#include "pc/host/sdl/sdl_keys.h"
#include "pc/machine.h"
#include "pc/tones.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr std::int64_t OLD_END_MS = INT32_MAX;

TEST(SdlClock, DelaysAcrossTheThirtyTwoBitEndSleepTheirTime) {
    EXPECT_EXIT(
        {
            alarm(20); // a delay that spins instead would never end
            // No window: the X11 driver at an empty display. The clock started long ago.
            setenv("DISPLAY", "", 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            // A second of margin: power-on may be slow on a loaded machine.
            pc::power_on(
                pc::host::make_sdl_backend(steady_clock::now() - milliseconds(OLD_END_MS - 1000)));
            const steady_clock::time_point start = steady_clock::now();
            const std::int64_t before = pc::clock_ms();
            int delays = 0;
            while (pc::clock_ms() <= OLD_END_MS + 100 && delays < 200) {
                pc::delay_ms(50);
                ++delays;
            }
            const std::int64_t after = pc::clock_ms();
            const auto slept = steady_clock::now() - start;
            // Each delay lasts its 50 ms on the machine's clock. That clock reads whole
            // milliseconds, so the first delay starts up to 1 ms into its millisecond: in
            // real time the run is shorter than on the clock by less than 1 ms, never more.
            const bool ok = before < OLD_END_MS && after > OLD_END_MS && delays < 200 &&
                            after - before >= 50 * delays &&
                            slept > milliseconds(after - before - 1);
            std::fprintf(stderr, "clock %lld -> %lld\n", static_cast<long long>(before),
                         static_cast<long long>(after));
            pc::power_off(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(SdlClock, HeldKeyRepeatsAcrossTheThirtyTwoBitEnd) {
    pc::host::Typematic typematic;
    typematic.press(pc::host::PhysicalKey::up, OLD_END_MS - 100, 250, 30);
    EXPECT_EQ(typematic.wait_ms(OLD_END_MS - 100), 250);
    EXPECT_EQ(typematic.due(OLD_END_MS + 149), pc::host::PhysicalKey::unknown);
    EXPECT_EQ(typematic.due(OLD_END_MS + 150), pc::host::PhysicalKey::up);
    EXPECT_EQ(typematic.wait_ms(OLD_END_MS + 150), 34);
    EXPECT_EQ(typematic.due(OLD_END_MS + 184), pc::host::PhysicalKey::up);
}

} // namespace
