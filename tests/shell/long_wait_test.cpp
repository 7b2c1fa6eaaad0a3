// A key script that waits for weeks of virtual time: the title melody plays on through
// it in bounded memory, and the program still ends once the keys have run out.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "support/test_support.h"

namespace {

long largest_child_kib() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

TEST(LongWait, TitleMelodyThroughTwentyFourDaysKeepsNoToneInMemory) {
    const std::string dir = test::run_dir();
    // Under AddressSanitizer freed memory is held back for a while; keep that small so
    // that only what the program holds on to counts.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asan_options =
        std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":quarantine_size_mb=4";
    const long before_kib = largest_child_kib();
    const test::ProgramResult r = test::run_program(
        "timeout", {"280", dir + "/quorvan"}, {"QUORVAN_KEYS=wait:2147483647", asan_options}, dir);
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_NE(r.err.find("headless: no more keys"), std::string::npos) << r.err;
    const long used_kib = largest_child_kib();
    EXPECT_LT(used_kib, 200 * 1024) << "before: " << before_kib;
}

} // namespace
