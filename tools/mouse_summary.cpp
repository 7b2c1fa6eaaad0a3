// Totals over the mazes of one hosted mouse's quorvan-sim run.
#include "tools/mouse_summary.h"

#include <cstdio>
#include <cstdlib>

#include "tools/text_escape.h"

// Gathers the totals of a batch and words them. Each run is first reduced to MouseFigures, with
// the score read back from its printed text so that comparisons use the rounded figure;
// add_mouse_run then folds it into the MouseSummary, and format_mouse_summary turns that into
// lines once the runs are over. The caller counts unreadable files itself, as they have no figures
// to add.
MouseFigures mouse_figures_of(const MouseResult& run) {
    MouseFigures figures;
    figures.end = run.end;
    figures.motions = run.motions;
    figures.solved = solved(run);
    const std::string shown =
        hosted::format_stat(hosted::stat_value(run.stats, hosted::Stat::score));
    figures.score = std::strtod(shown.c_str(), nullptr);
    return figures;
}

void add_mouse_run(MouseSummary& summary, std::string_view maze_name, const MouseFigures& run) {
    ++summary.ran;
    ++summary.ends[run.end];
    if (run.solved) {
        ++summary.solved;
        // Lower is better, and -1 means no solved run yet. The strict comparison keeps the first
        // maze on a tie.
        if (summary.best_score < 0 || run.score < summary.best_score) {
            summary.best_score = run.score;
            summary.best_maze = maze_name;
        }
    }
    summary.motions += run.motions;
    // Starts from -1, so even a first run of 0 motions names a worst maze.
    if (run.motions > summary.worst_motions) {
        summary.worst_motions = run.motions;
        summary.worst_maze = maze_name;
    }
}

void add_mouse_run(MouseSummary& summary, std::string_view maze_name, const MouseResult& run) {
    add_mouse_run(summary, maze_name, mouse_figures_of(run));
}

std::string format_mouse_summary(const MouseSummary& summary) {
    const int total = summary.ran + summary.unreadable;
    std::string out = std::to_string(total) + (total == 1 ? " file: " : " files: ") +
                      std::to_string(summary.solved) + " solved, " +
                      std::to_string(summary.ran - summary.solved) + " not solved, " +
                      std::to_string(summary.unreadable) + " could not be read\n";
    // Without a run there are no ends to list, and the mean below would divide by zero.
    if (summary.ran == 0) return out;
    out += "ends:";
    bool first = true;
    // The map is sorted by its key, so the ends come in text order, not by count.
    for (const auto& [end, count] : summary.ends) {
        out += (first ? " " : ", ") + std::to_string(count) + " " + terminal_text(end);
        first = false;
    }
    out += '\n';
    if (summary.solved > 0)
        out += "best score " + hosted::format_stat(summary.best_score) + " (" +
               terminal_text(summary.best_maze) + ")\n";
    char mean[32];
    // The mean covers solved and unsolved runs alike: 7 motions over 2 runs print as 3.5.
    std::snprintf(mean, sizeof mean, "%.1f", static_cast<double>(summary.motions) / summary.ran);
    out += "motions: mean " + std::string(mean) + ", worst " +
           std::to_string(summary.worst_motions) + " (" + terminal_text(summary.worst_maze) + ")\n";
    return out;
}
