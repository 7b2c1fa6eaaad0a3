// The browser's key script: the keyboard buffer tells when the program has read a key.
#include "pc/host/web_script.h"

#include <algorithm>

#include "pc/keyboard.h"

namespace pc::host {

// Walks the script once, pushing a key only after the buffer has emptied of the one before. feed
// moves the position on, while playing and wait_ms only look ahead from it.
ScriptFeed::ScriptFeed(std::vector<ScriptItem> items) : items_(std::move(items)) {}

void ScriptFeed::feed(std::int64_t now_ms) {
    if (pushed_) {
        if (!pc::key_buffer_empty()) return;
        pushed_ = false; // read now: the waits after it count from here
        ready_at_ = now_ms;
    }
    while (next_ < items_.size()) {
        const ScriptItem& item = items_[next_];
        if (item.kind == ScriptItem::Kind::wait) {
            // Waits add up, and each is passed once so that a later call does not count it again:
            // after a read at 1000, wait:500 wait:250 makes the next key due at 1750.
            ready_at_ += item.wait_ms;
            ++next_;
            continue;
        }
        if (item.kind != ScriptItem::Kind::key) {
            ++next_;
            continue;
        }
        if (now_ms < ready_at_) return;
        for (const std::uint8_t code : item.codes) pc::push_code(code);
        pushed_ = true;
        ++next_;
        return;
    }
}

bool ScriptFeed::playing() const {
    if (pushed_) return true;
    // Waits and snapshots left after the last key do not keep the script playing.
    for (std::size_t i = next_; i < items_.size(); ++i)
        if (items_[i].kind == ScriptItem::Kind::key) return true;
    return false;
}

std::int64_t ScriptFeed::wait_ms(std::int64_t now_ms) const {
    if (pushed_ || !playing()) return -1;
    std::int64_t due = ready_at_;
    for (std::size_t i = next_; i < items_.size() && items_[i].kind != ScriptItem::Kind::key; ++i)
        if (items_[i].kind == ScriptItem::Kind::wait) due += items_[i].wait_ms;
    return std::max<std::int64_t>(due - now_ms, 0);
}

} // namespace pc::host
