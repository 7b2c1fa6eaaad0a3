// The key script's timing: the keyboard buffer tells when the program has read a key.
#include "pc/host/key_feed.h"

#include <algorithm>

#include "pc/keyboard.h"

namespace pc::host {

KeyFeed::KeyFeed(std::vector<ScriptItem> items, SnapshotHook snapshot)
    : items_(std::move(items)), snapshot_(std::move(snapshot)) {}

// An empty buffer is the only sign of a read, so a key whose codes are partly taken still counts
// as unread.
bool KeyFeed::key_unread() const {
    return pushed_ && !pc::key_buffer_empty();
}

void KeyFeed::feed(std::int64_t now_ms) {
    if (key_unread()) return;
    if (pushed_) {
        pushed_ = false; // read now: the waits after it count from here
        ready_at_ = now_ms;
        idle_since_ = now_ms;
    }
    while (next_ < items_.size()) {
        const ScriptItem& item = items_[next_];
        if (item.kind == ScriptItem::Kind::wait) {
            // Waits add up from the last read: a read at 1000 followed by waits of 200 and 300
            // makes the next item due at 1500.
            ready_at_ += item.wait_ms;
            ++next_;
            continue;
        }
        if (now_ms < ready_at_) return;
        // Stepping on before the push keeps the next call from playing this key again.
        ++next_;
        if (item.kind == ScriptItem::Kind::key) {
            for (const std::uint8_t code : item.codes) pc::push_code(code);
            pushed_ = true;
            return;
        }
        if (snapshot_) snapshot_(item);
    }
    // Reached only once every item is played. Trailing waits are added without being sat out, so
    // this time can still lie ahead of now_ms.
    idle_since_ = std::max(idle_since_, ready_at_);
}

bool KeyFeed::playing() const {
    if (pushed_) return true;
    return std::any_of(items_.begin() + static_cast<std::ptrdiff_t>(next_), items_.end(),
                       [](const ScriptItem& item) { return item.kind == ScriptItem::Kind::key; });
}

std::int64_t KeyFeed::wait_ms(std::int64_t now_ms) const {
    if (pushed_ || !playing()) return -1;
    std::int64_t due = ready_at_;
    // Adds the waits that stand behind a snapshot not yet played; those before it are already in
    // ready_at_ once feed has run.
    for (std::size_t i = next_; i < items_.size() && items_[i].kind != ScriptItem::Kind::key; ++i)
        if (items_[i].kind == ScriptItem::Kind::wait) due += items_[i].wait_ms;
    return std::max<std::int64_t>(due - now_ms, 0);
}

} // namespace pc::host
