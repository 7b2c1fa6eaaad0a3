// A key script played into the keyboard buffer, for the headless backend (QUORVAN_KEYS) and
// the browser's (the page's ?keys=): each key is handed over once the program has read the
// one before, wait:MS holds the next item back for that long after that read, and each
// snapshot goes to the backend's hook when its turn comes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/key_script.h"

namespace pc::host {

class KeyFeed {
  public:
    // What the backend does with a screen: or cells: item; without a hook they are left out.
    using SnapshotHook = std::function<void(const ScriptItem&)>;

    KeyFeed() = default;
    KeyFeed(std::vector<ScriptItem> items, SnapshotHook snapshot);

    // Plays the script up to now_ms: once the key pushed last has been read, takes the
    // snapshots that are due and puts the next key into the keyboard buffer when it is due.
    void feed(std::int64_t now_ms);

    // Whether the key pushed last is still in the keyboard buffer.
    bool key_unread() const;

    // Whether every item has been played (the last key may still be unread).
    bool finished() const { return next_ >= items_.size(); }

    // True until the last key has been read.
    bool playing() const;

    // The time the next item is due, by the waits played so far.
    std::int64_t due_ms() const { return ready_at_; }

    // Milliseconds until the next key is due; -1 while the program has not read the last
    // one, or when no key is left.
    std::int64_t wait_ms(std::int64_t now_ms) const;

    // Since when the script has had nothing more to do: the read of the last key, or the end
    // of the waits after it.
    std::int64_t idle_since_ms() const { return idle_since_; }

  private:
    std::vector<ScriptItem> items_;
    SnapshotHook snapshot_;
    std::size_t next_ = 0;
    bool pushed_ = false;       // the key pushed last may be unread
    std::int64_t ready_at_ = 0; // the next item is due at this time
    std::int64_t idle_since_ = 0;
};

} // namespace pc::host
