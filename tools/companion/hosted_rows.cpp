// Formatting of a hosted mouse's results.
#include "tools/companion/hosted_rows.h"

#include "tools/companion/maze_fields.h"
#include "tools/companion/table_text.h"
#include "tools/companion/text_escape.h"

namespace {

using hosted::Stat;

// The leading :: is needed: this overload hides the global stat_text that takes hosted::Stats, and
// a plain call from inside it would not look as far as the global one.
std::string stat_text(const HostedResult& run, Stat stat) {
    return ::stat_text(run.stats, stat);
}

// The header and the rows take their widths from these same constants, which is what keeps the
// columns under their titles; a width written out in only one of the two would shift everything to
// its right.
constexpr std::size_t NAME_WIDTH = 14;
constexpr std::size_t END_WIDTH = 16;
constexpr std::size_t NUMBER_WIDTH = 9;
constexpr std::size_t WIDE_WIDTH = 11;

// A negative motion count means the goal was never reached, and the caller chooses how its form
// says so: null in JSON, a dash in the table, nothing in CSV. A goal reached at motion 0 still
// prints 0.
std::string goal_text(const HostedResult& run, const char* none) {
    return run.goal_reached_at < 0 ? none : std::to_string(run.goal_reached_at);
}

// The goal goes in without quotes, so an unreached one is a JSON null and a reached one a number.
// Names and the end go through append_json_string, which also supplies their quotes.
void append_mouse_json(std::string& out, std::string_view maze_name, std::string_view mouse,
                       const Maze& maze, const HostedResult& run) {
    out += "{\"maze\": ";
    append_json_string(out, maze_name);
    out += ", \"mouse\": ";
    append_json_string(out, mouse);
    out += ", \"end\": ";
    append_json_string(out, run.end);
    out += ", \"motions\": " + std::to_string(run.motions);
    out += ", \"lines\": " + std::to_string(run.lines);
    out += ", \"cells_visited\": " + std::to_string(run.cells_visited);
    out += ", \"goal_reached_at_motion\": " + goal_text(run, "null");
    out += ", \"stats\": ";
    append_stats_json(out, run.stats);
    out += ", \"ms\": " + std::to_string(run.ms);
    // The maze's fields bring their own leading comma, so none is written here; they must follow a
    // complete value, with the object still open.
    append_maze_json_fields(out, maze);
    append_events_json(out, run.events);
    append_contest_json(out, run.contest);
    out += "}\n";
}

// The cells here stand in the order append_mouse_table_row fills them; a column added, moved or
// dropped in one must be changed in the other.
std::string mouse_table_header() {
    return padded("maze", NAME_WIDTH) + padded("end", END_WIDTH) + right("motions", NUMBER_WIDTH) +
           right("lines", WIDE_WIDTH) + right("cells", NUMBER_WIDTH) +
           right("goal at", NUMBER_WIDTH) + right("best run", NUMBER_WIDTH) +
           right("score", NUMBER_WIDTH) + right("ms", WIDE_WIDTH) + crashes_table_header() +
           contest_table_header(false) + '\n';
}

// The two text cells are padded to one less than their width and then given a space, so text that
// fills its cell still stands apart from the next. The goal and the best run are judged by
// different fields: the first by goal_reached_at, the second by solved(), which looks at
// best.turns. Where that is negative the sum would be meaningless, so a dash is shown.
void append_mouse_table_row(std::string& out, std::string_view maze_name, const HostedResult& run) {
    out += padded(terminal_text(maze_name), NAME_WIDTH - 1) + ' ';
    out += padded(run.end, END_WIDTH - 1) + ' ';
    out += right(std::to_string(run.motions), NUMBER_WIDTH);
    out += right(std::to_string(run.lines), WIDE_WIDTH);
    out += right(std::to_string(run.cells_visited), NUMBER_WIDTH);
    out += right(goal_text(run, "-"), NUMBER_WIDTH);
    // The best run as its turns plus effective distance, what runs are ranked by.
    out += right(solved(run) ? hosted::format_stat(run.stats.best.turns + run.stats.best.effective)
                             : "-",
                 NUMBER_WIDTH);
    out += right(stat_text(run, Stat::score), NUMBER_WIDTH);
    out += right(std::to_string(run.ms), WIDE_WIDTH);
    out += crashes_table_cells(run.events);
    append_contest_table(out, run.contest);
    out += '\n';
}

// This order is a contract with append_mouse_csv_row and with the CSV part of
// append_hosted_unreadable_row, which counts its empty fields by it. The commas on both sides of
// ms are written here because MAZE_CSV_COLUMNS has none at either end.
std::string mouse_csv_header() {
    std::string out = "maze,mouse,end,motions,lines,cells_visited,goal_reached_at_motion";
    append_stats_csv_header(out);
    out += ",ms,";
    out += MAZE_CSV_COLUMNS;
    append_events_csv_header(out);
    return out + contest_csv_header(false) + '\n';
}

// Every field after the first is preceded by its comma rather than followed by one, so the row can
// end at any field without a stray separator. append_maze_csv_fields keeps to this by opening with
// a comma.
void append_mouse_csv_row(std::string& out, std::string_view maze_name, std::string_view mouse,
                          const Maze& maze, const HostedResult& run) {
    append_csv_field(out, maze_name);
    out += ',';
    append_csv_field(out, mouse);
    out += ',' + run.end;
    out += ',' + std::to_string(run.motions);
    out += ',' + std::to_string(run.lines);
    out += ',' + std::to_string(run.cells_visited);
    out += ',' + goal_text(run, "");
    append_stats_csv(out, run.stats);
    out += ',' + std::to_string(run.ms);
    append_maze_csv_fields(out, maze);
    append_events_csv(out, run.events);
    append_contest_csv(out, run.contest);
    out += '\n';
}

} // namespace

void append_hosted_unreadable_row(std::string& out, OutputForm form, std::string_view maze_name,
                                  std::string_view mouse, std::string_view why) {
    if (form == OutputForm::json) {
        out += "{\"maze\": ";
        append_json_string(out, maze_name);
        out += ", \"mouse\": ";
        append_json_string(out, mouse);
        out += ", \"end\": \"";
        out += CSV_UNREADABLE;
        out += "\", \"why\": ";
        append_json_string(out, why);
        out += "}\n";
    }
    // The JSON row is already complete at this point and leaves here too, along with the table,
    // which gets nothing. The reason in why is therefore written in JSON only.
    if (form != OutputForm::csv) return;
    append_csv_field(out, maze_name);
    out += ',';
    append_csv_field(out, mouse);
    out += ',';
    out += CSV_UNREADABLE;
    // motions, lines, cells, goal, the statistics and ms left empty, the maze's fields, the
    // crashes and the contest's
    out.append(4 + hosted::STAT_COUNT + 1, ',');
    // An empty field is nothing but its leading comma, so the commas appended from the end column
    // onwards must equal the columns that follow it in mouse_csv_header, or the row comes out
    // shorter or longer than the header.
    append_no_maze_csv_fields(out);
    out.append(EVENT_COLUMNS, ',');
    append_empty_contest_csv(out, false);
    out += '\n';
}

HostedResult result_of(const hosted::MouseHost& host, const ContestSettings& settings) {
    HostedResult run;
    run.end = host.end();
    run.motions = host.session().motions();
    run.lines = host.lines();
    run.cells_visited = host.session().cells_visited();
    run.goal_reached_at = host.session().goal_reached_at();
    run.stats = host.session().stats();
    run.ms = host.ms();
    run.events = events_of(host.session());
    const Maze& maze = host.session().walls();
    // The maze that picks the profile is the one the session holds, and the runs come from the
    // contest clock rather than from the session's statistics.
    run.contest = contest_result(settings.rules, settings.profile_for(maze), maze,
                                 host.contest_clock().runs());
    return run;
}

// JSON breaks out of the switch to the empty string, so a caller can write the result whatever the
// form.
std::string hosted_header(OutputForm form) {
    switch (form) {
    case OutputForm::table:
        return mouse_table_header();
    case OutputForm::csv:
        return mouse_csv_header();
    case OutputForm::json:
        break;
    }
    return "";
}

// The table shows neither the mouse nor the maze's size and goal, so both arguments go unused in
// that form. The row is added after whatever out already holds.
void append_hosted_row(std::string& out, OutputForm form, std::string_view maze_name,
                       std::string_view mouse, const Maze& maze, const HostedResult& run) {
    switch (form) {
    case OutputForm::table:
        append_mouse_table_row(out, maze_name, run);
        break;
    case OutputForm::csv:
        append_mouse_csv_row(out, maze_name, mouse, maze, run);
        break;
    case OutputForm::json:
        append_mouse_json(out, maze_name, mouse, maze, run);
        break;
    }
}
