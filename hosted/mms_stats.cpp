// Run and score counting for hosted mice.
#include "hosted/mms_stats.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hosted {
namespace {

// Kept in the order of Stat, as stat_named and stat_name convert between index and enumerator by a
// plain cast; an entry out of place would answer with another figure.
constexpr std::array<const char*, STAT_COUNT> NAMES = {
    "total-distance",
    "total-turns",
    "best-run-distance",
    "best-run-turns",
    "current-run-distance",
    "current-run-turns",
    "total-effective-distance",
    "best-run-effective-distance",
    "current-run-effective-distance",
    "score",
};

constexpr int SIGNIFICANT_DIGITS = 6;
// Digits printed to round from: the kept ones and a guard beyond them. A double's exact
// decimal expansion has at most 767 significant digits.
constexpr int PRINTED_DIGITS = 40;
// Up to exponent 19, the kept digits and this guard fit in the first printing; a larger value is
// printed again with more.
constexpr std::size_t GUARD_DIGITS = 20;
constexpr int EXACT_DIGITS = 770;

// The first `count` significant decimal digits of a positive finite value, rounded at the last
// of them, and the value's decimal exponent.
std::string leading_digits(double value, int count, int& exponent) {
    // The 16 spare characters hold the point, the exponent and the terminating null.
    std::array<char, EXACT_DIGITS + 16> text{};
    std::snprintf(text.data(), text.size(), "%.*e", count - 1, value);
    // With count 5, 1234.5 prints as 1.2345e+03 and gives the digits 12345 and exponent 3; with
    // count 1 there is no point to skip.
    std::string digits(1, text[0]);
    const char* at = text.data() + 1;
    if (*at == '.') ++at;
    while (*at != 'e') digits.push_back(*at++);
    exponent = std::atoi(at + 1);
    return digits;
}

// Meaningful only for a set run: unset figures would add up to -2 and beat every real one, so
// callers test turns first.
double run_cost(const RunFigures& run) {
    return run.turns + run.effective;
}

} // namespace

std::optional<Stat> stat_named(std::string_view name) {
    for (int i = 0; i < STAT_COUNT; ++i)
        if (name == NAMES[i]) return static_cast<Stat>(i);
    return std::nullopt;
}

const char* stat_name(Stat stat) {
    return NAMES[static_cast<int>(stat)];
}

void count_move(Stats& stats, double asked, bool from_start) {
    // Done before the move is added, so that the move belongs to the new run. After a reset, a
    // first move of 6 half-steps costs 4 effective, leaving the run at 19 and raising the total by
    // 19.
    if (from_start) {
        const double penalty = stats.penalty_due ? RESET_PENALTY : 0;
        stats.current = {0, 0, penalty};
        stats.total_effective += penalty;
        stats.penalty_due = false;
        stats.in_run = true;
    }
    const double effective = effective_distance(asked);
    stats.total_distance += asked;
    stats.total_effective += effective;
    if (stats.in_run) {
        stats.current.distance += asked;
        stats.current.effective += effective;
    }
}

void count_turn(Stats& stats) {
    stats.total_turns += 1;
    if (stats.in_run) stats.current.turns += 1;
}

void end_motion(Stats& stats, bool in_goal, bool in_start) {
    if (!stats.in_run) return;
    if (in_goal) {
        // Strictly lower, so on a tie the earlier run stays best.
        if (stats.best.turns < 0 || run_cost(stats.current) < run_cost(stats.best))
            stats.best = stats.current;
        stats.in_run = false;
    } else if (in_start) {
        // The figures stay readable as the current run's until the next move from the start
        // replaces them.
        stats.in_run = false;
    }
}

void count_reset(Stats& stats) {
    stats.in_run = false;
    // A flag, not a sum: several resets before the next run still cost one penalty.
    stats.penalty_due = true;
}

double stat_value(const Stats& stats, Stat stat) {
    switch (stat) {
    case Stat::total_distance:
        return stats.total_distance;
    case Stat::total_turns:
        return stats.total_turns;
    case Stat::best_run_distance:
        return stats.best.distance;
    case Stat::best_run_turns:
        return stats.best.turns;
    // The current run's figures are 0 before any run.
    case Stat::current_run_distance:
        return std::max(stats.current.distance, 0.0);
    case Stat::current_run_turns:
        return std::max(stats.current.turns, 0.0);
    case Stat::total_effective_distance:
        return stats.total_effective;
    case Stat::best_run_effective_distance:
        return stats.best.effective;
    case Stat::current_run_effective_distance:
        return std::max(stats.current.effective, 0.0);
    case Stat::score:
        if (stats.best.turns < 0) return UNSOLVED_SCORE;
        // A best run of 10 turns and 40 effective, with totals of 30 and 120, scores 50 + 15 = 65.
        return run_cost(stats.best) + 0.1 * (stats.total_turns + stats.total_effective);
    }
    return -1;
}

std::string format_stat(double value) {
    // Negative zero also ends here, so it prints without a sign.
    if (value == 0) return "0";
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    const double size = std::fabs(value);
    int exponent = 0;
    std::string digits = leading_digits(size, PRINTED_DIGITS, exponent);
    // At least the whole part is kept: 1234567.8 has exponent 6, so 7 digits stay.
    const auto kept = static_cast<std::size_t>(std::max(SIGNIFICANT_DIGITS, exponent + 1));
    if (digits.size() < kept + GUARD_DIGITS)
        digits = leading_digits(size, static_cast<int>(kept + GUARD_DIGITS), exponent);
    // The digits after the kept ones decide: a half or more rounds away from zero. Printed
    // as exactly a half they may have been rounded up to it; the exact digits tell.
    std::string_view tail = std::string_view(digits).substr(kept);
    if (tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos) {
        int exact_exponent = 0;
        const std::string exact = leading_digits(size, EXACT_DIGITS, exact_exponent);
        tail = exact_exponent == exponent ? std::string_view(exact).substr(kept) : tail;
        digits.replace(kept, std::string::npos, tail);
        // The view must return to digits, since exact is destroyed at the end of this block.
        tail = std::string_view(digits).substr(kept);
    }
    const bool up = tail[0] >= '5';
    digits.resize(kept);
    if (up) {
        // The carry runs left through nines. 999999.5 becomes 000000, then gets a leading 1 and
        // exponent 6, giving 1000000.
        std::size_t i = kept;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        } else {
            ++digits[i - 1];
        }
    }

    std::string out = value < 0 ? "-" : "";
    if (exponent < 0) {
        out += "0.";
        // 0.00125 has exponent -3, so two zeros precede its digits.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        out.append(digits, 0, whole);
        if (digits.size() > whole) out += "." + digits.substr(whole);
    }
    // Without a point the zeros belong to the whole part: 1200 must keep them, while 12.0000
    // shrinks to 12.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

} // namespace hosted
