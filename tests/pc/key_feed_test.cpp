// The one key-script feed of the headless and the browser backends: one key at a time once
// the one before was read, the waits counted from that read, and the snapshots handed to the
// backend's hook in their turn (the browser has none: they are left out).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pc/host/key_feed.h"
#include "pc/key_script.h"
#include "pc/keyboard.h"
#include "pc/machine.h"

namespace {

using pc::host::KeyFeed;

std::vector<pc::ScriptItem> items(const char* script) {
    pc::ParsedScript parsed = pc::parse_key_script(script);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    return std::move(parsed.items);
}

TEST(KeyFeed, KeysComeOneAtATimeWithTheirWaitsAndNoHookLeavesSnapshotsOut) {
    pc::power_on_headless("");
    KeyFeed feed(items("a screen:x.png wait:500 Up cells:y.txt b"), {});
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
    EXPECT_TRUE(feed.finished());
    EXPECT_EQ(feed.wait_ms(701), -1);
}

TEST(KeyFeed, SnapshotsGoToTheHookInTheirTurn) {
    pc::power_on_headless("");
    std::vector<std::pair<std::string, std::int64_t>> taken;
    std::int64_t now = 0;
    KeyFeed feed(items("a screen:one.png wait:500 cells:two.txt b screen:three.png"),
                 [&](const pc::ScriptItem& item) { taken.emplace_back(item.path, now); });
    feed.feed(now = 100);
    EXPECT_TRUE(feed.key_unread());
    feed.feed(now = 150);
    EXPECT_TRUE(taken.empty()) << "a snapshot after a key waits for its read";
    EXPECT_EQ(pc::read_code(), 'a');
    EXPECT_FALSE(feed.key_unread());
    feed.feed(now = 200);
    EXPECT_EQ(taken, (decltype(taken){{"one.png", 200}}));
    EXPECT_EQ(feed.due_ms(), 700);
    feed.feed(now = 699);
    EXPECT_EQ(taken.size(), 1u) << "a wait holds a snapshot back as it does a key";
    feed.feed(now = 700);
    EXPECT_EQ(taken, (decltype(taken){{"one.png", 200}, {"two.txt", 700}}));
    EXPECT_EQ(pc::read_code(), 'b');
    EXPECT_FALSE(feed.finished());
    feed.feed(now = 720);
    EXPECT_EQ(taken.back(), (std::pair<std::string, std::int64_t>{"three.png", 720}));
    EXPECT_TRUE(feed.finished());
    EXPECT_EQ(feed.idle_since_ms(), 720);
}

} // namespace
