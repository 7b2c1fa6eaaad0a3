// QUORVAN_KEYS=@FILE: a key script read from a file, for scripts longer than the 128 KiB
// that one environment variable can hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "support/test_support.h"

namespace {

// Powers the headless machine on as the program does, with QUORVAN_KEYS set to value.
void power_on_with_keys(const std::string& value) {
    ::setenv("QUORVAN_HOST", "headless", 1);
    ::setenv("QUORVAN_KEYS", value.c_str(), 1);
    // The variable is set only around this call, so the script must be taken in during power-on.
    // Clearing it afterwards keeps it from later tests.
    pc::power_on();
    ::unsetenv("QUORVAN_KEYS");
}

TEST(KeyFile, AScriptLongerThanAnEnvironmentVariableCanHoldIsReadWhole) {
    const std::string path = test::temp_dir() + "/keys";
    // Each key takes two bytes with its separator: 100000 * 2 = 200000 bytes, above the 131072 of
    // 128 KiB.
    constexpr int KEYS = 100000; // 200 KB of script
    {
        // The enclosing block closes the stream, so the whole script is on disk before power-on
        // reads it.
        std::ofstream out(path, std::ios::binary);
        // Even k writes "b " and odd k "a\n", so both a space and a line end separate keys. The
        // final Enter has no separator after it.
        for (int k = 0; k < KEYS; ++k) out << (k % 2 ? "a\n" : "b ");
        out << "Enter";
    }
    power_on_with_keys("@" + path);
    for (int k = 0; k < KEYS; ++k) ASSERT_EQ(pc::read_code(), k % 2 ? 'a' : 'b') << k;
    EXPECT_EQ(pc::read_code(), 13);
    EXPECT_EXIT(pc::read_code(), testing::ExitedWithCode(3), "headless: no more keys");
}

TEST(KeyFile, AtAloneOrBeforeWhiteSpaceIsTheKey) {
    // Only an '@' with a path directly behind it names a file. Each power-on starts again with its
    // own script.
    power_on_with_keys("@");
    EXPECT_EQ(pc::read_code(), '@');
    power_on_with_keys("@ Enter");
    EXPECT_EQ(pc::read_code(), '@');
    EXPECT_EQ(pc::read_code(), 13);
}

TEST(KeyFile, AFileThatCannotBeReadStopsAtPowerOn) {
    const std::string dir = test::temp_dir();
    EXPECT_EXIT(power_on_with_keys("@" + dir + "/missing"), testing::ExitedWithCode(2),
                "QUORVAN_KEYS: the key script .*/missing: no such file");
    EXPECT_EXIT(power_on_with_keys("@" + dir), testing::ExitedWithCode(2),
                "QUORVAN_KEYS: the key script .*: a folder, not a file");
    // This device never runs out of bytes, so reading it to its end would not finish; it must be
    // refused by its kind.
    EXPECT_EXIT(power_on_with_keys("@/dev/zero"), testing::ExitedWithCode(2),
                "QUORVAN_KEYS: the key script /dev/zero: not a regular file");
    // The temporary stream closes at the end of this statement. A bad token in a file gives the
    // same message as one in the variable.
    std::ofstream(dir + "/bad") << "Enter Bogus";
    EXPECT_EXIT(power_on_with_keys("@" + dir + "/bad"), testing::ExitedWithCode(2),
                "unknown token 'Bogus'");
}

} // namespace
