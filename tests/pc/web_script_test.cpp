// The browser's key script: one key at a time once the one before was read, the waits
// counted from that moment, snapshots skipped.
#include <gtest/gtest.h>

#include "pc/key_script.h"
#include "pc/host/web_script.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace {

TEST(WebScript, KeysComeOneAtATimeWithTheirWaits) {
    pc::power_on_headless("");
    const pc::ParsedScript parsed =
        pc::parse_key_script("a screen:x.png wait:500 Up cells:y.txt b");
    ASSERT_TRUE(parsed.error.empty());
    pc::host::ScriptFeed feed(parsed.items);
    EXPECT_TRUE(feed.playing());
    feed.feed(100);
    EXPECT_EQ(pc::read_code(), 'a');
    EXPECT_EQ(feed.wait_ms(100), -1) << "the read is seen at the next feed";
    feed.feed(200); // 'a' was read: Up is due 500 ms from now
    EXPECT_TRUE(pc::key_buffer_empty());
    EXPECT_EQ(feed.wait_ms(200), 500);
    feed.feed(699);
    EXPECT_TRUE(pc::key_buffer_empty());
    feed.feed(700);
    EXPECT_EQ(pc::read_code(), 0);
    EXPECT_EQ(pc::read_code(), 72);
    feed.feed(700);
    EXPECT_EQ(pc::read_code(), 'b');
    EXPECT_TRUE(feed.playing()) << "until the last key is read";
    feed.feed(701);
    EXPECT_FALSE(feed.playing());
    EXPECT_EQ(feed.wait_ms(701), -1);
}

} // namespace
