// Totals over the mazes of one batch.
#include "tools/companion/summary.h"

#include <cstdio>
#include <cstdlib>

#include "tools/companion/text_escape.h"

namespace {

std::string one_decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The count must be above 0: own_text and hosted_text return before any mean when nothing ran. A
// total of 7 over 2 runs gives "3.5".
std::string mean(__int128 total, std::int64_t count) {
    return one_decimal(static_cast<double>(total) / static_cast<double>(count));
}

// A sum of counts, 0 or more, in decimal.
std::string decimal(unsigned __int128 value) {
    // std::to_string takes no 128-bit integer, so the digits are split off from the last and put
    // in front: 120 grows as "0", "20", "120". Testing after the first digit makes 0 come out as
    // "0" and not as nothing.
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value > 0);
    return digits;
}

// "N files: " or "1 file: ".
std::string files_counted(std::int64_t total) {
    return std::to_string(total) + (total == 1 ? " file: " : " files: ");
}

// Milliseconds as seconds to the millisecond.
std::string seconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", ms / 1000);
    return text;
}

std::string three_decimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

OwnFigures figures_of(const Simulation& sim, const ContestResult& contest) {
    OwnFigures run;
    run.contest = contest_figures(contest);
    run.solved = sim.solved;
    run.shortest = optimum_is_shortest(sim);
    // A walk over n cells has n - 1 steps. The size is made signed before the subtraction, so an
    // empty walk would give -1 and not wrap to a huge number.
    run.explore_steps = static_cast<std::int64_t>(sim.explore.cells.size()) - 1;
    run.explore_ms = sim.explore.ms;
    run.run_ms = sim.explore.ms;
    // The later phases count only for a solved maze; otherwise the whole run is the exploration
    // alone. add_own_row sums a row's times the same way, so both routes to a summary agree.
    if (sim.solved) run.run_ms += sim.optimum_phase.ms + sim.return_phase.ms + sim.fast_run.ms;
    return run;
}

HostedFigures figures_of(const HostedResult& run) {
    HostedFigures figures;
    figures.end = run.end;
    figures.motions = run.motions;
    figures.solved = solved(run);
    const std::string shown =
        hosted::format_stat(hosted::stat_value(run.stats, hosted::Stat::score));
    // Scores that differ only beyond the shown digits become equal here, and add_to then keeps the
    // earlier maze.
    figures.score = std::strtod(shown.c_str(), nullptr);
    figures.crashes = run.events.crashes;
    figures.contest = contest_figures(run.contest);
    return figures;
}

// Each figure may be missing on its own, so each has its own count to divide by: a run without a
// score can still add to a ratio's mean.
void BatchSummary::ContestTotals::add(std::string_view maze_name, const ContestFigures& run) {
    if (rules.empty()) rules = run.rules;
    if (run.score_ms) {
        ++scored;
        score_ms += *run.score_ms;
        // A best_ms of -1 means no score yet. The comparison is strict, so of equal scores the
        // first maze stays: 5000, 4000, 4000 names the second.
        if (best_ms < 0 || *run.score_ms < best_ms) {
            best_ms = *run.score_ms;
            best_maze = maze_name;
        }
    }
    if (run.best_ratio) {
        ++ratios;
        ratio_total += *run.best_ratio;
    }
    if (run.optimum_path_ratio) {
        ++path_ratios;
        path_ratio_total += *run.optimum_path_ratio;
    }
}

std::string BatchSummary::ContestTotals::text(bool own) const {
    if (rules.empty()) return ""; // rows written before the contest's columns
    std::string out = "contest " + terminal_text(rules) + ": ";
    // Without a score there is nothing to divide by and best_ms is still -1, so neither is
    // printed. The ratios below are guarded by their own counts.
    if (scored == 0) {
        out += "no run scored";
    } else {
        out += std::to_string(scored) + " scored, mean " +
               seconds(static_cast<double>(score_ms) / static_cast<double>(scored)) + ", best " +
               seconds(static_cast<double>(best_ms)) + " (" + terminal_text(best_maze) + ")";
    }
    if (ratios > 0)
        out += "; best run / fastest run: mean " +
               three_decimals(ratio_total / static_cast<double>(ratios));
    if (own && path_ratios > 0)
        out += "; optimum path / fastest run: mean " +
               three_decimals(path_ratio_total / static_cast<double>(path_ratios));
    return out + '\n';
}

void BatchSummary::Worst::note(std::int64_t seen, std::string_view maze_name) {
    // The value starts at -1, so a first figure of 0 is still taken and names its maze. An equal
    // figure returns here, which keeps the first maze that had it.
    if (seen <= value) return;
    value = seen;
    maze = maze_name;
}

void BatchSummary::add(std::string_view maze_name, const Grid& grid, const RunFigures& figures) {
    const auto* own = std::get_if<OwnFigures>(&figures);
    if (list_not_shortest_ && own && kind_ == MouseKind::own && own->solved && !own->shortest)
        not_shortest_.emplace_back(maze_name);
    add_to(all_, maze_name, figures);
    // The same run is counted a second time under its size; the first run of a size creates that
    // size's totals.
    add_to(sizes_[{grid.width, grid.height}], maze_name, figures);
}

void BatchSummary::add_to(Totals& totals, std::string_view maze_name,
                          const RunFigures& figures) const {
    // The run's type and the summary's kind must both match; otherwise neither branch is taken and
    // no total changes.
    if (const auto* run = std::get_if<OwnFigures>(&figures); run && kind_ == MouseKind::own) {
        OwnTotals& t = totals.own;
        if (run->solved)
            ++t.solved;
        else
            ++t.impossible;
        if (run->shortest) ++t.shortest;
        t.explore_steps += run->explore_steps;
        t.explore_ms += run->explore_ms;
        t.run_ms += run->run_ms;
        t.worst_steps.note(run->explore_steps, maze_name);
        t.worst_explore_ms.note(run->explore_ms, maze_name);
        t.worst_run_ms.note(run->run_ms, maze_name);
        t.contest.add(maze_name, run->contest);
    } else if (const auto* hosted_run = std::get_if<HostedFigures>(&figures);
               hosted_run && kind_ == MouseKind::hosted) {
        HostedTotals& t = totals.hosted;
        ++t.ran;
        ++t.ends[hosted_run->end];
        if (hosted_run->solved) {
            ++t.solved;
            // The lowest score is the best, only solved runs compete, and -1 stands for none yet.
            if (t.best_score < 0 || hosted_run->score < t.best_score) {
                t.best_score = hosted_run->score;
                t.best_maze = maze_name;
            }
        }
        t.motions += hosted_run->motions;
        t.worst_motions.note(hosted_run->motions, maze_name);
        // The increment is reached only by a run that crashed, and its old value is 0 only for the
        // first of them. Runs with 0, 2 and 1 crashes leave crashed at 2, crashes at 3 and the
        // second maze named.
        if (hosted_run->crashes > 0 && t.crashed++ == 0) t.first_crashed = maze_name;
        t.crashes += hosted_run->crashes;
        t.contest.add(maze_name, hosted_run->contest);
    }
}

std::string BatchSummary::text() const {
    std::string out = text_of(all_, true);
    for (const std::string& name : not_shortest_)
        out += "optimum path no shortest route: " + terminal_text(name) + '\n';
    // With a single size its lines would only repeat the totals above.
    if (sizes_.size() < 2) return out;
    // The map's order is by width, then height: 8 x 32 comes before 16 x 16.
    for (const auto& [size, totals] : sizes_) {
        const std::string lines = text_of(totals, false);
        const std::string prefix =
            std::to_string(size.first) + " x " + std::to_string(size.second) + ": ";
        for (std::size_t at = 0; at < lines.size();) {
            // Each line is copied with its newline behind the prefix. This relies on text_of
            // ending its last line with one: otherwise find gives npos, adding 1 wraps end to 0,
            // and the loop starts over without end.
            const std::size_t end = lines.find('\n', at) + 1;
            out += prefix;
            out.append(lines, at, end - at);
            at = end;
        }
    }
    return out;
}

std::string BatchSummary::text_of(const Totals& totals, bool with_unreadable) const {
    return kind_ == MouseKind::own ? own_text(totals.own, with_unreadable)
                                   : hosted_text(totals.hosted, with_unreadable);
}

std::string BatchSummary::own_text(const OwnTotals& t, bool with_unreadable) const {
    const auto worst_of = [](const Worst& worst, const char* unit) {
        return "worst " + std::to_string(worst.value) + unit + " (" + terminal_text(worst.maze) +
               ")";
    };
    // Each counted run is either solved or impossible, so this sum is the divisor of the means.
    // Unreadable files join only the file count: 8 solved, 1 impossible and 1 unreadable make "10
    // files", with means over 9.
    const std::int64_t ran = t.solved + t.impossible;
    const std::int64_t unreadable = with_unreadable ? unreadable_ : 0;
    std::string out = files_counted(ran + unreadable) + std::to_string(t.solved) + " solved, " +
                      std::to_string(t.impossible) + " impossible";
    out += with_unreadable ? ", " + std::to_string(unreadable_) + " could not be read\n" : "\n";
    // Past this point ran is above 0, so the means can be divided and each worst figure has been
    // noted at least once.
    if (ran == 0) return out;
    out += "exploration: mean " + mean(t.explore_steps, ran) + " steps, " +
           worst_of(t.worst_steps, " steps") + "; mean " + mean(t.explore_ms, ran) + " ms, " +
           worst_of(t.worst_explore_ms, " ms") + "\n";
    out +=
        "whole run: mean " + mean(t.run_ms, ran) + " ms, " + worst_of(t.worst_run_ms, " ms") + "\n";
    // The contest's line before the optimum path's, which the mazes it names may follow.
    out += t.contest.text(true);
    // The percentage below divides by the solved mazes; 3 shortest of 8 solved gives "37.5 %".
    if (t.solved == 0) return out;
    out += "optimum path a shortest route: " + std::to_string(t.shortest) + " of " +
           std::to_string(t.solved) + " solved (" +
           one_decimal(100.0 * static_cast<double>(t.shortest) / static_cast<double>(t.solved)) +
           " %)\n";
    return out;
}

std::string BatchSummary::hosted_text(const HostedTotals& t, bool with_unreadable) const {
    const std::int64_t unreadable = with_unreadable ? unreadable_ : 0;
    std::string out = files_counted(t.ran + unreadable) + std::to_string(t.solved) + " solved, " +
                      std::to_string(t.ran - t.solved) + " not solved";
    out += with_unreadable ? ", " + std::to_string(unreadable_) + " could not be read\n" : "\n";
    if (t.ran == 0) return out;
    out += "ends:";
    bool first = true;
    // The ends come in the order of their text, not of their counts, as in "ends: 3 exit 0, 1 exit
    // 1".
    for (const auto& [end, count] : t.ends) {
        out += (first ? " " : ", ") + std::to_string(count) + " " + terminal_text(end);
        first = false;
    }
    out += '\n';
    // Until a run is solved, best_score is still -1 and best_maze empty.
    if (t.solved > 0)
        out += "best score " + hosted::format_stat(t.best_score) + " (" +
               terminal_text(t.best_maze) + ")\n";
    out += "motions: mean " + mean(t.motions, t.ran) + ", worst " +
           std::to_string(t.worst_motions.value) + " (" + terminal_text(t.worst_motions.maze) +
           ")\n";
    if (t.crashes > 0) // said only when there were any
        out += "crashes: " + decimal(static_cast<unsigned __int128>(t.crashes)) + " in " +
               std::to_string(t.crashed) + " of " + std::to_string(t.ran) +
               (t.ran == 1 ? " maze" : " mazes") + " (the first in " +
               terminal_text(t.first_crashed) + ")\n";
    // Passing false leaves out the optimum path's ratio, which is reported only for the own mouse.
    return out + t.contest.text(false);
}
