// What a batch says at the end, for either kind of mouse: how the runs ended, and for
// Quorvan's own mouse the mean and worst exploration and run times and how often the optimum
// path was a shortest route, for a hosted mouse the best score, the mean and worst motions
// and the crashes; for both the mean and best contest score and the mean of the best runs
// against the fastest. When the mazes are of several sizes, the same figures follow for each
// size.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "maze/cell.h"
#include "tools/companion/contest.h"
#include "tools/companion/hosted_rows.h"
#include "tools/companion/own_run.h"

enum class MouseKind { own, hosted };

// What the summary takes from one run of Quorvan's own mouse; its CSV row carries all of it.
struct OwnFigures {
    bool solved = false;
    bool shortest = false; // the optimum path costs what the shortest route does
    std::int64_t explore_steps = 0, explore_ms = 0;
    std::int64_t run_ms = 0; // every phase that ran
    ContestFigures contest;
};

// And from a hosted mouse's run. The score is the one the row shows, so that a summary made
// from rows picks the same best run.
struct HostedFigures {
    std::string end;
    std::int64_t motions = 0;
    bool solved = false;
    double score = 0;
    std::int64_t crashes = 0;
    ContestFigures contest;
};

using RunFigures = std::variant<OwnFigures, HostedFigures>;

OwnFigures figures_of(const Simulation& sim, const ContestResult& contest);
HostedFigures figures_of(const HostedResult& run);

// The totals over the mazes of a batch, or over the CSV rows of its parts.
class BatchSummary {
  public:
    explicit BatchSummary(MouseKind kind) : kind_(kind) {}

    // The text ends with the names of the mazes where Quorvan's own mouse's optimum path is no
    // shortest route, one a line, in the order they were added.
    void list_not_shortest() { list_not_shortest_ = true; }

    // Figures of the other kind of mouse are not counted.
    void add(std::string_view maze_name, const Grid& grid, const RunFigures& run);
    void add_unreadable() { ++unreadable_; }
    std::int64_t unreadable() const { return unreadable_; }

    // A few lines, each ending in a newline; then, for mazes of several sizes, the lines of
    // each size's mazes after "W x H: ", smallest first.
    std::string text() const;

  private:
    // Sums of figures of up to 64 bits each over any number of runs.
    using Total = __int128;
    // The largest value seen and the first maze that had it.
    struct Worst {
        std::int64_t value = -1;
        std::string maze;
        void note(std::int64_t seen, std::string_view maze_name);
    };
    // The contest scores and the ratios to the fastest run, over the runs that have them.
    struct ContestTotals {
        std::string rules;
        std::int64_t scored = 0;
        Total score_ms = 0;
        std::int64_t best_ms = -1;
        std::string best_maze;
        std::int64_t ratios = 0, path_ratios = 0;
        double ratio_total = 0, path_ratio_total = 0;
        void add(std::string_view maze_name, const ContestFigures& run);
        std::string text(bool own) const;
    };
    struct OwnTotals {
        std::int64_t solved = 0, impossible = 0, shortest = 0;
        // Over every maze that ran, solved or impossible.
        Total explore_steps = 0, explore_ms = 0, run_ms = 0;
        Worst worst_steps, worst_explore_ms, worst_run_ms;
        ContestTotals contest;
    };
    struct HostedTotals {
        std::int64_t ran = 0, solved = 0;
        std::map<std::string, std::int64_t> ends;
        double best_score = -1;
        std::string best_maze;
        Total motions = 0;
        Worst worst_motions;
        Total crashes = 0;
        std::int64_t crashed = 0; // runs with a crash
        std::string first_crashed;
        ContestTotals contest;
    };
    struct Totals {
        OwnTotals own;
        HostedTotals hosted;
    };
    void add_to(Totals& totals, std::string_view maze_name, const RunFigures& run) const;
    // The files that could not be read are named only in the totals of all sizes.
    std::string text_of(const Totals& totals, bool with_unreadable) const;
    std::string own_text(const OwnTotals& t, bool with_unreadable) const;
    std::string hosted_text(const HostedTotals& t, bool with_unreadable) const;

    MouseKind kind_;
    bool list_not_shortest_ = false;
    std::vector<std::string> not_shortest_;
    std::int64_t unreadable_ = 0;
    Totals all_;
    std::map<std::pair<int, int>, Totals> sizes_; // by width and height
};
