// Date/Time and About from the Help menu, on the whole program.
#include <gtest/gtest.h>

#include "session.h"

namespace {

using session::FINISH;
using session::START;

// The cases sit on the edges of the conversion: hour 0 shows as 12 AM, 12 stays 12 PM and 13
// becomes 01 PM. Years keep two digits, so 1999, 2000 and 2009 give 99, 00 and 09.
TEST(DateTime, TwoDigitYearsAndTwelveHourClock) {
    struct Case {
        const char* clock; // Unix seconds, read as UTC
        std::u32string date;
        std::u32string hour; // "HH" of the time line
        std::u32string suffix;
    } cases[] = {
        {"1709769600", U"Date (MM/DD/YY) : 03/07/24", U"12", U"AM"}, // 2024-03-07 00:00
        {"1709773200", U"Date (MM/DD/YY) : 03/07/24", U"01", U"AM"}, // 01:00
        {"1709809200", U"Date (MM/DD/YY) : 03/07/24", U"11", U"AM"}, // 11:00
        {"1709812800", U"Date (MM/DD/YY) : 03/07/24", U"12", U"PM"}, // 12:00
        {"1709816400", U"Date (MM/DD/YY) : 03/07/24", U"01", U"PM"}, // 13:00
        {"1709852400", U"Date (MM/DD/YY) : 03/07/24", U"11", U"PM"}, // 23:00
        {"946681200", U"Date (MM/DD/YY) : 12/31/99", U"11", U"PM"},  // 1999-12-31 23:00
        {"946684800", U"Date (MM/DD/YY) : 01/01/00", U"12", U"AM"},  // 2000-01-01 00:00
        {"1231156800", U"Date (MM/DD/YY) : 01/05/09", U"12", U"PM"}, // 2009-01-05 12:00
    };
    for (const Case& c : cases) {
        // Each case is a fresh run. a.txt is taken 1200 ms after the screen is opened and b.txt
        // 2000 ms later; x then leaves the screen so that FINISH starts from the desktop. TZ=UTC
        // keeps the machine's own zone out of the hour.
        const session::Run r =
            session::run(START + " F1 6 wait:1200 cells:a.txt wait:2000 cells:b.txt x " + FINISH,
                         {"TZ=UTC", std::string("QUORVAN_CLOCK=") + c.clock});
        ASSERT_EQ(r.exit_code, 0) << c.clock << r.err;
        EXPECT_EQ(r.text("a.txt", 11, 21, 39).find(U"Current Date and Time"), 9u) << c.clock;
        // The date text has 26 characters, so the last two of the 28 cells must be blank.
        EXPECT_EQ(r.text("a.txt", 14, 25, 28), c.date + std::u32string(28 - c.date.size(), ' '))
            << c.clock;
        // Minutes stay 00: the run is a few virtual seconds long.
        const std::u32string time = r.text("a.txt", 16, 25, 29);
        // The 29 cells are 24 up to the second colon, two digits of seconds and three for the
        // suffix. The seconds are left out because they depend on when the snapshot falls.
        EXPECT_EQ(time.substr(0, 24), U"Time (HH:MM:SS) : " + c.hour + U":00:") << c.clock;
        EXPECT_EQ(time.substr(26), U" " + c.suffix) << c.clock;
        // Rewritten while it waits: two seconds later the seconds have moved on.
        EXPECT_NE(r.text("b.txt", 16, 25, 29), time) << c.clock;
        EXPECT_EQ(r.text("a.txt", 25, 1, 30), U"  [Press Any Key] - Continue  ") << c.clock;
    }
}

TEST(About, CentredLinesAndTheWholeSweep) {
    const session::Run r = session::run(START + " F1 7 cells:about.txt x cells:back.txt " + FINISH);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto page = r.cells("about.txt");
    ASSERT_EQ(page.size(), 25u);
    EXPECT_EQ(page[2].substr(9, 61), test::join<char32_t>(U"╔", std::u32string(59, U'═'), U"╗"));
    EXPECT_EQ(page[3].substr(15, 47),
              std::u32string(20, ' ') + U"QUORVAN" + std::u32string(20, ' '));
    int written = 0;
    for (int line = 1; line <= 19; ++line) {
        const std::u32string cells = page[2 + line].substr(15, 47);
        if (line == 2) {
            EXPECT_EQ(cells, std::u32string(47, U'═')); // the blank title's bar shows
            continue;
        }
        const std::size_t first = cells.find_first_not_of(U' ');
        const bool blank = first == std::u32string::npos;
        const bool expected_blank =
            line == 4 || line == 6 || line == 8 || line == 12 || line == 14 || line == 18;
        EXPECT_EQ(blank, expected_blank) << "line " << line;
        if (blank) continue;
        ++written;
        const std::size_t last = cells.find_last_not_of(U' ');
        const std::size_t length = last - first + 1;
        // An odd blank goes to the right: a text of 10 has 18 before it and 19 after.
        EXPECT_EQ(first, (47 - length) / 2) << "line " << line;
    }
    EXPECT_EQ(written, 12);
    EXPECT_EQ(page[24].substr(0, 28), U"  [Press Any Key] - Continue");
    EXPECT_EQ(r.cells("back.txt")[2].substr(0, 2), U"║ "); // the desktop again

    // The sweep sounds in full for About and again for the credits.
    int sweeps = 0;
    const std::vector<std::string> notes = session::notes(r);
    // Adding 20 to i keeps the unsigned bound from wrapping when fewer than 20 notes sounded. A
    // match falls from 3000 to 1100 in steps of 100.
    for (std::size_t i = 0; i + 20 <= notes.size(); ++i) {
        bool sweep = true;
        for (int k = 0; k < 20 && sweep; ++k)
            sweep = notes[i + k] == std::to_string(session::heard_hz(3000 - 100 * k)) + " 100";
        sweeps += sweep;
    }
    EXPECT_EQ(sweeps, 2);
}

} // namespace
