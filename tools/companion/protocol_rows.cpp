// Formatting of the protocol's figures for the rows of either kind of mouse.
#include "tools/companion/protocol_rows.h"

#include "tools/companion/table_text.h"

namespace {

// Shared by crashes_table_header and crashes_table_cells, which must use the same width for each
// column.
constexpr std::size_t CRASHES_WIDTH = 9;
constexpr std::size_t FIRST_CRASH_WIDTH = 15;

} // namespace

// The table, JSON and CSV all take a figure's text from here, so it reads the same in every form.
std::string stat_text(const hosted::Stats& stats, hosted::Stat stat) {
    return hosted::format_stat(hosted::stat_value(stats, stat));
}

// Goes through the figures by number, which needs the values of hosted::Stat to run from 0 to
// STAT_COUNT - 1 without a gap. The values are written without quotes.
void append_stats_json(std::string& out, const hosted::Stats& stats) {
    out += '{';
    for (int i = 0; i < hosted::STAT_COUNT; ++i) {
        const auto stat = static_cast<hosted::Stat>(i);
        if (i) out += ", ";
        out += '"';
        out += hosted::stat_name(stat);
        out += "\": " + stat_text(stats, stat);
    }
    out += '}';
}

// Uses the same loop as append_stats_csv, so names and values come in the same order, each after a
// comma.
void append_stats_csv_header(std::string& out) {
    for (int i = 0; i < hosted::STAT_COUNT; ++i) {
        out += ',';
        out += hosted::stat_name(static_cast<hosted::Stat>(i));
    }
}

void append_stats_csv(std::string& out, const hosted::Stats& stats) {
    for (int i = 0; i < hosted::STAT_COUNT; ++i)
        out += ',' + stat_text(stats, static_cast<hosted::Stat>(i));
}

RunEvents events_of(const hosted::Session& session) {
    return RunEvents{session.crashes(), session.first_crash(), session.reset_pressed_at()};
}

// Reads the session as it stands at the call, so it belongs after the last move, which is where
// simulate calls it.
ProtocolFigures protocol_figures_of(const hosted::Session& session) {
    return ProtocolFigures{session.motions(), session.goal_reached_at(), session.stats(),
                           events_of(session)};
}

// A pose counts two units to a cell, and the division drops the odd half: sx 6 and sy 9 are cell
// 3,4. CSV passes a colon as the separator, the table a comma.
std::string cell_text(const hosted::Pose& pose, char between) {
    return std::to_string(pose.sx / 2) + between + std::to_string(pose.sy / 2);
}

// Starts with a comma, so it must follow another field of the same object. The first crash is read
// only when there was one; otherwise its place holds null.
void append_events_json(std::string& out, const RunEvents& events) {
    out += ", \"crashes\": " + std::to_string(events.crashes) + ", \"first_crash\": ";
    if (events.crashes == 0) {
        out += "null";
    } else {
        const hosted::Pose& at = events.first_crash.at;
        out += "{\"motion\": " + std::to_string(events.first_crash.motion) + ", \"cell\": [" +
               std::to_string(at.sx / 2) + ", " + std::to_string(at.sy / 2) + "], \"heading\": \"" +
               direction_name(at.heading) + "\"}";
    }
    out += ", \"reset_at_motion\": ";
    // A negative motion number means that no reset was pressed.
    out += events.reset_at < 0 ? "null" : std::to_string(events.reset_at);
}

// Five columns, and append_events_csv must write five fields for them in this order.
void append_events_csv_header(std::string& out) {
    out += ",crashes,first_crash_motion,first_crash_cell,first_crash_heading,reset_at_motion";
}

void append_events_csv(std::string& out, const RunEvents& events) {
    out += ',' + std::to_string(events.crashes);
    if (events.crashes == 0) {
        // Empty fields for the motion, cell and heading of the first crash. A run with neither
        // crash nor reset thus gives ",0,,,,", still five fields.
        out += ",,,";
    } else {
        const hosted::Pose& at = events.first_crash.at;
        out += ',' + std::to_string(events.first_crash.motion) + ',' + cell_text(at, ':') + ',' +
               direction_name(at.heading);
    }
    // The comma is written even when there was no reset, so the last field is empty and not
    // absent.
    out += ',';
    if (events.reset_at >= 0) out += std::to_string(events.reset_at);
}

std::string crashes_table_header() {
    return right("crashes", CRASHES_WIDTH) + right("first crash", FIRST_CRASH_WIDTH);
}

// Puts the motion, cell and heading of the first crash into one column, parted by spaces, or "-"
// when there was none. The pose is bound beforehand, but its values are used only if a crash was
// counted.
std::string crashes_table_cells(const RunEvents& events) {
    const hosted::Pose& at = events.first_crash.at;
    const std::string first = events.crashes == 0
                                  ? "-"
                                  : std::to_string(events.first_crash.motion) + ' ' +
                                        cell_text(at, ',') + ' ' + direction_name(at.heading);
    return right(std::to_string(events.crashes), CRASHES_WIDTH) + right(first, FIRST_CRASH_WIDTH);
}
