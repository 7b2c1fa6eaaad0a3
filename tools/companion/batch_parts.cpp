// Parsing -j and --shard, and the parts of a list.
#include "tools/companion/batch_parts.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "base/cpu_cores.h"

namespace {

// Turns the texts of -j and --shard into checked numbers, and from them works out a part's range
// and the number of workers. A number must fill its whole text, so an empty text or "4x" is
// refused. The caller's value is set only after the last check.
bool parse_count(std::string_view text, std::size_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

} // namespace

bool parse_jobs(const std::string& text, int& jobs) {
    std::size_t value = 0;
    if (!parse_count(text, value) || value < 1 || value > MAX_JOBS) return false;
    jobs = static_cast<int>(value);
    return true;
}

bool parse_shard(const std::string& text, Shard& out) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    Shard s;
    if (!parse_count(std::string_view(text).substr(0, slash), s.part) ||
        !parse_count(std::string_view(text).substr(slash + 1), s.parts))
        return false;
    if (s.part < 1 || s.part > s.parts) return false;
    out = s;
    return true;
}

std::pair<std::size_t, std::size_t> shard_range(std::size_t count, const Shard& s) {
    // Multiplied in 128 bits: count times parts may pass 64 bits with absurd part counts.
    const auto edge = [&](std::size_t k) {
        return static_cast<std::size_t>(static_cast<unsigned __int128>(count) * k / s.parts);
    };
    // Neighbouring parts share an edge, so no item is lost or doubled: 10 items in 3 parts have
    // the edges 0, 3, 6 and 10.
    return {edge(s.part - 1), edge(s.part)};
}

int jobs_for(const BatchSettings& settings, std::size_t count) {
    const int jobs = settings.jobs > 0 ? settings.jobs : base::available_cores();
    // Only a count below jobs is narrowed to int; an empty list still gets one worker.
    return count < static_cast<std::size_t>(jobs) ? std::max(1, static_cast<int>(count)) : jobs;
}
