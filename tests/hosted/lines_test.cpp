// Lines from a mouse: returns dropped, partial lines kept until their end, a last one without
// its end no line, and no line over 64 KiB.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosted/mms_lines.h"

using hosted::Feed;
using hosted::LineAssembler;
using hosted::MAX_LINE_BYTES;

namespace {

struct Collected {
    std::vector<std::string> lines;
    LineAssembler in;
    Feed feed(const std::string& bytes) {
        return in.feed(bytes.data(), bytes.size(), [this](std::string_view line) {
            lines.emplace_back(line);
            return true;
        });
    }
};

} // namespace

TEST(Lines, SplitsJoinsAndDropsReturns) {
    Collected c;
    EXPECT_EQ(c.feed("wallFront\r\nmoveFor"), Feed::more);
    EXPECT_EQ(c.feed("ward\n\nset\rText 0 0 a\r"), Feed::more);
    EXPECT_EQ(c.feed("b\n"), Feed::more);
    EXPECT_EQ(c.feed("turn\rLeft"), Feed::more);
    EXPECT_TRUE(c.in.has_partial());
    EXPECT_EQ(c.in.take_partial(), "turnLeft"); // the stream ended: handed back, no line
    EXPECT_EQ(c.lines,
              (std::vector<std::string>{"wallFront", "moveForward", "", "setText 0 0 ab"}));
    EXPECT_FALSE(c.in.has_partial());
    EXPECT_EQ(c.in.take_partial(), "");
}

TEST(Lines, LongestLineAndOneByteMore) {
    for (bool in_pieces : {false, true}) {
        Collected c;
        const std::string longest(MAX_LINE_BYTES, 'x');
        if (in_pieces) {
            EXPECT_EQ(c.feed(longest.substr(0, 1000)), Feed::more);
            EXPECT_EQ(c.feed(longest.substr(1000) + "\n"), Feed::more);
        } else {
            EXPECT_EQ(c.feed(longest + "\n"), Feed::more);
        }
        ASSERT_EQ(c.lines.size(), 1u);
        EXPECT_EQ(c.lines[0].size(), MAX_LINE_BYTES);
        // The line end does not count towards the limit: MAX_LINE_BYTES bytes pass, and one more
        // is refused.
        EXPECT_EQ(c.feed(longest + "y\n"), Feed::too_long);
        Collected pieces; // a line still growing is refused before its end arrives
        EXPECT_EQ(pieces.feed(longest), Feed::more);
        EXPECT_EQ(pieces.feed("yy"), Feed::too_long);
    }
}

TEST(Lines, StopsWhereTheHandlerSays) {
    LineAssembler in;
    std::vector<std::string> seen;
    const std::string bytes = "a\nb\nc\n";
    EXPECT_EQ(in.feed(bytes.data(), bytes.size(),
                      [&](std::string_view line) {
                          seen.emplace_back(line);
                          // Returning false ends the feed after b itself was delivered, so c is
                          // not handed over.
                          return line != "b";
                      }),
              Feed::stopped);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}
