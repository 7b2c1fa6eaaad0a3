// Formatting of the runs of Quorvan's own mouse.
#include "tools/companion/own_rows.h"

#include <cstdio>

#include "maze/cell.h"
#include "tools/companion/maze_fields.h"
#include "tools/companion/table_text.h"
#include "tools/companion/text_escape.h"

namespace {

// Writes the cells as a JSON array of decimal numbers, so 0 and 16 give "[0, 16]". An empty list
// gives "[]", which keeps the object around it valid.
void append_cells(std::string& out, const std::vector<Cell>& cells) {
    out += '[';
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(cells[i]);
    }
    out += ']';
}

// The header and the rows of the table are both built from these widths, so a column changed in
// one place only would no longer stand under its title.
constexpr std::size_t NAME_WIDTH = 14;
constexpr std::size_t RESULT_WIDTH = 10;
constexpr std::size_t NUMBER_WIDTH = 9;
constexpr std::size_t TIME_WIDTH = 11;
constexpr std::size_t GOAL_WIDTH = 7;

// Two upper-case digits at least: cell 16 becomes "0x10" and cell 5 "0x05". The table and the CSV
// rows name the goal this way, while JSON gives the same cell as a decimal number.
std::string hex_cell(Cell cell) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", cell);
    return text;
}

// Changes of heading along a route of neighbouring cells of the grid.
int count_turns(const Grid& grid, const std::vector<Cell>& cells) {
    // Stays 0 for a route of no cells or one. append_csv_row relies on this, because it calls here
    // even for an unsolved maze, whose optimum is empty.
    int turns = 0;
    Heading last = Heading::none;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const Heading heading = grid.heading_of_move(cells[i - 1], cells[i]);
        // The first move has no move before it to differ from, so it only sets the heading. Moves
        // north, north, east, east make one turn; a reversal also counts as one.
        if (i > 1 && heading != last) ++turns;
        last = heading;
    }
    return turns;
}

// Writes one object on one line. When the maze was not solved, the keys for the optimum, return
// and fast run are left out, in the phases as well as under "ms", while "goal_cell" and
// "is_shortest" stay and hold null.
void append_json(std::string& out, std::string_view maze_name, const Maze& maze,
                 const Simulation& sim, const ContestResult& contest) {
    out += "{\"maze\": ";
    append_json_string(out, maze_name);
    out += ", \"explore\": {\"result\": ";
    // The value is a bare number for a goal cell but a quoted string for "impossible", so a reader
    // has to accept both types.
    out += sim.solved ? std::to_string(sim.goal) : std::string("\"impossible\"");
    out += ", \"cells\": ";
    append_cells(out, sim.explore.cells);
    out += '}';
    if (sim.solved) {
        out += ", \"optimum\": {\"result\": " + std::to_string(sim.optimum_end) + ", \"route\": ";
        append_cells(out, sim.optimum);
        out += ", \"cells\": ";
        append_cells(out, sim.optimum_phase.cells);
        out += "}, \"return\": {\"cells\": ";
        append_cells(out, sim.return_phase.cells);
        out += "}, \"fast_run\": {\"route\": ";
        append_cells(out, sim.fast_run.cells);
        out += ", \"blocked_steps\": " + std::to_string(sim.blocked_steps) + '}';
    }
    out += ", \"ms\": {\"explore\": " + std::to_string(sim.explore.ms);
    if (sim.solved) {
        out += ", \"optimum\": " + std::to_string(sim.optimum_phase.ms);
        out += ", \"return\": " + std::to_string(sim.return_phase.ms);
        out += ", \"fast_run\": " + std::to_string(sim.fast_run.ms);
    }
    out += '}';
    append_maze_json_fields(out, maze);
    const ProtocolFigures& protocol = sim.protocol;
    out += ", \"goal_cell\": ";
    const Grid& grid = maze.grid();
    // The goal goes out as a pair of grid coordinates here, besides the cell number given as the
    // result of "explore".
    out += sim.solved ? '[' + std::to_string(grid.cell_x(sim.goal)) + ", " +
                            std::to_string(grid.cell_y(sim.goal)) + ']'
                      : std::string("null");
    out += ", \"is_shortest\": ";
    out += sim.solved ? (optimum_is_shortest(sim) ? "true" : "false") : "null";
    out += ", \"motions\": " + std::to_string(protocol.motions);
    out += ", \"goal_reached_at_motion\": ";
    // A negative motion number means that the goal was not reached, and is written as null.
    out += protocol.goal_reached_at < 0 ? "null" : std::to_string(protocol.goal_reached_at);
    out += ", \"stats\": ";
    append_stats_json(out, protocol.stats);
    // This call writes its own leading comma, unlike append_stats_json, which writes only the
    // braces and what is in them.
    append_events_json(out, protocol.events);
    append_contest_json(out, contest);
    out += "}\n";
}

// The goal cell the exploration ended in as x,y on the maze's grid, or none.
std::string goal_cell_text(const Grid& grid, const Simulation& sim, char between) {
    if (!sim.solved) return "";
    return std::to_string(grid.cell_x(sim.goal)) + between + std::to_string(grid.cell_y(sim.goal));
}

// The titles must keep the order and widths in which append_table_row adds its cells; nothing but
// that agreement ties the two together.
std::string table_header() {
    return padded("maze", NAME_WIDTH) + padded("result", RESULT_WIDTH) +
           right("explored", NUMBER_WIDTH) + right("steps", NUMBER_WIDTH) +
           right("optimum", NUMBER_WIDTH) + right("turns", NUMBER_WIDTH) +
           right("explore ms", TIME_WIDTH) + right("optimum ms", TIME_WIDTH) +
           right("return ms", TIME_WIDTH) + right("fast ms", TIME_WIDTH) +
           right("goal", GOAL_WIDTH) + right("shortest", NUMBER_WIDTH) +
           right("motions", NUMBER_WIDTH) + right("score", NUMBER_WIDTH) +
           right("crashes", NUMBER_WIDTH) + contest_table_header(true) + '\n';
}

// Writes a cell for every column whether or not the maze was solved, with "-" where a phase did
// not run, so that the columns after it stay in line.
void append_table_row(std::string& out, std::string_view maze_name, const Maze& maze,
                      const Simulation& sim, const ContestResult& contest) {
    const auto number = [](std::int64_t n) { return right(std::to_string(n), NUMBER_WIDTH); };
    const auto time = [](std::int64_t ms) { return right(std::to_string(ms), TIME_WIDTH); };
    const std::string dash_number = right("-", NUMBER_WIDTH), dash_time = right("-", TIME_WIDTH);
    // Padded to one column less, with the space added apart, so that a name which fills its column
    // still has a gap before the result.
    out += padded(terminal_text(maze_name), NAME_WIDTH - 1) + ' ';
    out += padded(sim.solved ? hex_cell(sim.goal) : "impossible", RESULT_WIDTH);
    out += number(sim.explored);
    // The list opens with the cell the phase starts in, so five cells are four steps. The cast to
    // a signed type comes before the subtraction, so an empty list would give -1 and not a huge
    // number.
    out += number(static_cast<std::int64_t>(sim.explore.cells.size()) - 1);
    if (sim.solved) {
        out += number(static_cast<std::int64_t>(sim.optimum.size()) - 1);
        out += number(count_turns(maze.grid(), sim.optimum));
    } else {
        // Two dashes, for the optimum's length and for its turns.
        out += dash_number + dash_number;
    }
    out += time(sim.explore.ms);
    if (sim.solved) {
        out += time(sim.optimum_phase.ms) + time(sim.return_phase.ms) + time(sim.fast_run.ms);
    } else {
        // One dash for each of the optimum, return and fast run times; the exploration's time is
        // known in either case.
        out += dash_time + dash_time + dash_time;
    }
    out += right(sim.solved ? goal_cell_text(maze.grid(), sim, ',') : "-", GOAL_WIDTH);
    out += right(sim.solved ? (optimum_is_shortest(sim) ? "yes" : "no") : "-", NUMBER_WIDTH);
    out += number(sim.protocol.motions);
    out += right(stat_text(sim.protocol.stats, hosted::Stat::score), NUMBER_WIDTH);
    out += number(sim.protocol.events.crashes);
    append_contest_table(out, contest);
    out += '\n';
}

// The order here must be that of the fields in append_csv_row, and append_own_unreadable_row must
// leave as many fields empty. A new column therefore means a change in all three.
std::string csv_header() {
    return "maze,result,cells_explored,exploration_steps,optimum_length,optimum_turns,"
           "optimum_cost,shortest_cost,is_shortest,explore_ms,optimum_ms,return_ms,fast_run_ms,"
           "blocked_steps," +
           std::string(MAZE_CSV_COLUMNS) + protocol_csv_header() + contest_csv_header(true) + '\n';
}

// Each field after the name brings its own comma in front, so a value that is not shown still
// leaves an empty field and the later columns keep their places.
void append_csv_row(std::string& out, std::string_view maze_name, const Maze& maze,
                    const Simulation& sim, const ContestResult& contest) {
    append_csv_field(out, maze_name);
    const auto field = [&](const std::string& text) {
        out += ',';
        out += text;
    };
    // The number is worked out before shown is looked at, so the expressions passed in must also
    // hold for an unsolved maze. There the optimum is empty: its length comes to -1 and is then
    // left out.
    const auto number = [&](std::int64_t n, bool shown) { field(shown ? std::to_string(n) : ""); };
    field(sim.solved ? hex_cell(sim.goal) : "impossible");
    number(sim.explored, true);
    number(static_cast<std::int64_t>(sim.explore.cells.size()) - 1, true);
    number(static_cast<std::int64_t>(sim.optimum.size()) - 1, sim.solved);
    number(count_turns(maze.grid(), sim.optimum), sim.solved);
    // A cost of -1 stands for no route and is left empty.
    number(sim.optimum_cost, sim.solved && sim.optimum_cost >= 0);
    // Does not depend on the mouse having solved the maze: this cost comes from the true maze, so
    // it can be filled in on a row that says "impossible".
    number(sim.shortest_cost, sim.shortest_cost >= 0);
    field(sim.solved ? (optimum_is_shortest(sim) ? "yes" : "no") : "");
    number(sim.explore.ms, true);
    number(sim.optimum_phase.ms, sim.solved);
    number(sim.return_phase.ms, sim.solved);
    number(sim.fast_run.ms, sim.solved);
    number(sim.blocked_steps, sim.solved);
    append_maze_csv_fields(out, maze);
    const ProtocolFigures& protocol = sim.protocol;
    // A colon between x and y, since a comma would split the goal cell into two CSV fields.
    field(goal_cell_text(maze.grid(), sim, ':'));
    number(protocol.motions, true);
    number(protocol.goal_reached_at, protocol.goal_reached_at >= 0);
    append_stats_csv(out, protocol.stats);
    append_events_csv(out, protocol.events);
    append_contest_csv(out, contest);
    out += '\n';
}

} // namespace

// The three names written here are the 3 in OWN_PROTOCOL_COLUMNS. A name added or removed must
// change that constant too, or the rows of unreadable files come out with the wrong number of
// fields.
std::string protocol_csv_header() {
    std::string out = ",goal_cell,motions,goal_reached_at_motion";
    append_stats_csv_header(out);
    append_events_csv_header(out);
    return out;
}

std::string own_header(OutputForm form) {
    switch (form) {
    case OutputForm::table:
        return table_header();
    case OutputForm::csv:
        return csv_header();
    case OutputForm::json:
        break;
    }
    return "";
}

// The simulation and the clock must come from the same call of simulate, made before this one: the
// clock supplies the timed runs and the simulation the optimum path.
ContestResult own_contest_result(const Simulation& sim, sim::ContestRules rules,
                                 const sim::MouseProfile& profile, const Maze& maze,
                                 const sim::RunClock& clock) {
    ContestResult contest = contest_result(rules, profile, maze, clock.runs());
    contest.own = true;
    // An unsolved simulation has an empty optimum, so there is no path to time and the field keeps
    // what contest_result gave it.
    if (sim.solved)
        contest.optimum_path_ms = sim::known_route_ms(
            profile, maze, std::vector<Cell>(sim.optimum.begin(), sim.optimum.end()));
    return contest;
}

// Only appends to out, leaving what is already there, so a caller can gather rows in one string.
void append_own_row(std::string& out, OutputForm form, std::string_view maze_name, const Maze& maze,
                    const Simulation& sim, const ContestResult& contest) {
    switch (form) {
    case OutputForm::table:
        append_table_row(out, maze_name, maze, sim, contest);
        break;
    case OutputForm::csv:
        append_csv_row(out, maze_name, maze, sim, contest);
        break;
    case OutputForm::json:
        append_json(out, maze_name, maze, sim, contest);
        break;
    }
}

// In JSON "result" stands at the top level here, while the row of a run has it inside "explore".
// The reason is given in JSON only.
void append_own_unreadable_row(std::string& out, OutputForm form, std::string_view maze_name,
                               std::string_view why) {
    if (form == OutputForm::json) {
        out += "{\"maze\": ";
        append_json_string(out, maze_name);
        out += ", \"result\": \"";
        out += CSV_UNREADABLE;
        out += "\", \"why\": ";
        append_json_string(out, why);
        out += "}\n";
    }
    // The JSON row is complete by now and the table gets none, so only CSV goes on.
    if (form != OutputForm::csv) return;
    append_csv_field(out, maze_name);
    out += ',';
    out += CSV_UNREADABLE;
    // Each comma opens one empty field, for the columns cells_explored to blocked_steps. A column
    // added among them in csv_header needs one more comma here.
    out += ",,,,,,,,,,,,";
    append_no_maze_csv_fields(out);
    // Appends that many commas, one empty field for each column of protocol_csv_header.
    out.append(OWN_PROTOCOL_COLUMNS, ',');
    append_empty_contest_csv(out, true);
    out += '\n';
}
