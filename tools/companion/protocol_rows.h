// The text protocol's figures as the rows of both kinds of mouse give them: the ten
// statistics under their getStat names; the crashes with the first one's motion, cell and
// heading, and the motion at which Reset was first pressed.
#pragma once
#include <cstdint>
#include <string>

#include "hosted/mms_session.h"
#include "hosted/mms_stats.h"

// A figure of the statistics as getStat answers it.
std::string stat_text(const hosted::Stats& stats, hosted::Stat stat);

// {"total-distance": 17, ..., "score": 2000}
void append_stats_json(std::string& out, const hosted::Stats& stats);
// The statistics' CSV columns, each after a comma: their names, or their figures.
void append_stats_csv_header(std::string& out);
void append_stats_csv(std::string& out, const hosted::Stats& stats);

// What happened to the mouse besides its figures.
struct RunEvents {
    std::int64_t crashes = 0;
    hosted::Crash first_crash;  // when there were any
    std::int64_t reset_at = -1; // the motions made when Reset was first pressed; -1 never
};
RunEvents events_of(const hosted::Session& session);

// The figures a run of either mouse gives as the protocol counts them: its motions (moves and
// turns), the motion after which it first stood in the goal (-1 never), the statistics and
// the events.
struct ProtocolFigures {
    std::int64_t motions = 0;
    std::int64_t goal_reached_at = -1;
    hosted::Stats stats;
    RunEvents events;
};
ProtocolFigures protocol_figures_of(const hosted::Session& session);

// The cell the position is in, "x,y" or as the CSV's goal cells, "x:y".
std::string cell_text(const hosted::Pose& pose, char between);

// , "crashes": 1, "first_crash": {"motion": 16, "cell": [0, 15], "heading": "n"} (or null),
// "reset_at_motion": 8 (or null)
void append_events_json(std::string& out, const RunEvents& events);
// ,crashes,first_crash_motion,first_crash_cell,first_crash_heading,reset_at_motion and their
// fields (the cell as x:y), empty where there is nothing to say.
constexpr int EVENT_COLUMNS = 5;
void append_events_csv_header(std::string& out);
void append_events_csv(std::string& out, const RunEvents& events);
// The table's columns: the crashes, and the first one as "16 0,15 n" or "-".
std::string crashes_table_header();
std::string crashes_table_cells(const RunEvents& events);
