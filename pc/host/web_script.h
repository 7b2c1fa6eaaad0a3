// A key script played into the browser build (the page's ?keys=): the same tokens and the
// same timing as the headless backend's QUORVAN_KEYS, on the real clock. Each key is handed
// over once the program has read the one before, wait:MS holds the next one back for that
// long after; snapshots are left out, as the page has its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/key_script.h"

namespace pc::host {

class ScriptFeed {
  public:
    ScriptFeed() = default;
    explicit ScriptFeed(std::vector<ScriptItem> items);

    // Puts the next key into the keyboard buffer when it is due.
    void feed(std::int64_t now_ms);

    // True until the last key has been read.
    bool playing() const;

    // Milliseconds until the next key is due; -1 while the program has not read the last
    // one, or when the script is done.
    std::int64_t wait_ms(std::int64_t now_ms) const;

  private:
    std::vector<ScriptItem> items_;
    std::size_t next_ = 0;
    bool pushed_ = false;       // the key pushed last is unread
    std::int64_t ready_at_ = 0; // the next key is due at this time
};

} // namespace pc::host
