// Parsing -j and --shard, and the parts of a list.
#include "tools/sim_batch.h"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "tools/sim_terminal.h"
#include "tools/text_escape.h"

namespace {

// Turns the -j and --shard arguments into BatchSettings, and those into a worker count and a range
// of the list. take_batch_option tries each spelling and passes the value to parse_jobs or
// parse_shard, which both rest on the strict number reading here: the whole text must be digits,
// so an empty text, a sign, a space, trailing characters or an overflow is refused. jobs_for and
// shard_range then apply the settings to the number of mazes.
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
    // Filled apart from out, so that a refused text leaves the caller's shard as it was.
    Shard s;
    if (!parse_count(std::string_view(text).substr(0, slash), s.part) ||
        !parse_count(std::string_view(text).substr(slash + 1), s.parts))
        return false;
    // With both tests passed parts is at least 1, so shard_range does not divide by zero.
    if (s.part < 1 || s.part > s.parts) return false;
    out = s;
    return true;
}

std::pair<std::size_t, std::size_t> shard_range(std::size_t count, const Shard& s) {
    // Multiplied in 128 bits: count times parts may pass 64 bits with absurd part counts.
    const auto edge = [&](std::size_t k) {
        return static_cast<std::size_t>(static_cast<unsigned __int128>(count) * k / s.parts);
    };
    // Each part ends where the next begins, so nothing is skipped or run twice. For 10 items in 3
    // parts the edges are 0, 3, 6 and 10, giving sizes 3, 3 and 4.
    return {edge(s.part - 1), edge(s.part)};
}

int take_batch_option(int& i, int argc, char** argv, BatchSettings& settings) {
    const std::string arg = argv[i];
    std::string value;
    const auto value_of = [&](const std::string& name) {
        if (arg == name) {
            // The name is there but its value is missing; -1 keeps this apart from 0, another
            // argument.
            if (i + 1 >= argc) return -1;
            value = argv[++i];
            return 1;
        }
        if (arg.rfind(name + "=", 0) == 0) {
            value = arg.substr(name.size() + 1);
            return 1;
        }
        return 0;
    };
    int found = value_of("--jobs");
    if (found == 0) found = value_of("-j");
    // Reached only when the "-j N" and "-j=N" forms did not match, so what follows the two letters
    // is the number, as in "-j8".
    if (found == 0 && arg.size() > 2 && arg.rfind("-j", 0) == 0) {
        value = arg.substr(2);
        found = 1;
    }
    if (found != 0) {
        if (found > 0 && parse_jobs(value, settings.jobs)) return 1;
        std::cerr << "quorvan-sim: " << terminal_text(arg) << ": the number of jobs, 1 to "
                  << MAX_JOBS << ", wanted\n";
        return -1;
    }
    found = value_of("--shard");
    if (found == 0) return 0;
    if (found > 0 && parse_shard(value, settings.part)) return 1;
    std::cerr << "quorvan-sim: " << terminal_text(arg)
              << ": K/N wanted, part K of N parts, 1 <= K <= N\n";
    return -1;
}

int jobs_for(const BatchSettings& settings, std::size_t count) {
    const int jobs = settings.jobs > 0 ? settings.jobs : available_cores();
    // An empty list still gives one worker. Otherwise count is below jobs when it is cast, so it
    // fits an int.
    return count < static_cast<std::size_t>(jobs) ? std::max(1, static_cast<int>(count)) : jobs;
}
