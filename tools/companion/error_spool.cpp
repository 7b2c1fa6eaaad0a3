// Keeping a run's standard error until its turn.
#include "tools/companion/error_spool.h"

// Neighbouring text lines join into one entry with an empty kind; a line without a reply gets its
// own entry, which ends the join. That keeps the order for replay, which empties the spool
// afterwards.
void ErrorSpool::line(std::string_view text) {
    if (entries_.empty() || !entries_.back().kind.empty()) entries_.emplace_back();
    entries_.back().text.append(text);
}

void ErrorSpool::ignored(const std::string& kind, const std::string& report) {
    entries_.push_back({std::string(), kind, report});
}

void ErrorSpool::replay(
    const std::function<void(std::string_view)>& text,
    const std::function<void(const std::string&, const std::string&)>& ignored) {
    for (const Entry& e : entries_) {
        if (e.kind.empty())
            text(e.text);
        else
            ignored(e.kind, e.report);
    }
    entries_.clear();
}
