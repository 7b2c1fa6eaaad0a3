// quorvan-sim's command line, read through one table of options: Quorvan's own mouse over
// maze files, a hosted mouse (--mouse) or the window (--show), or the summary of CSV rows
// (--summary). The window program takes the same options.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "hosted/mouse_host.h"
#include "sim/pace.h"
#include "tools/companion/batch_parts.h"
#include "tools/companion/contest.h"
#include "tools/companion/output_form.h"

// A transcript is cut past this many bytes unless --transcript-limit says otherwise.
constexpr std::int64_t DEFAULT_TRANSCRIPT_LIMIT = 64 * 1024 * 1024;

// What the command line asks for: --mouse or --show make it a hosted mouse's, --summary
// without them the summary of CSV files.
enum class SimMode { own, hosted, summary };

struct SimOptions {
    SimMode mode = SimMode::own;
    OutputForm form = OutputForm::table;
    std::int16_t speed = sim::MEDIUM_SPEED;
    BatchSettings batch;               // -j and --shard
    ContestSettings contest;           // --profile and --rules
    std::vector<std::string> operands; // maze files and folders, or the CSV files of --summary
    // A hosted mouse or the window:
    std::optional<std::string> mouse; // the command as given
    std::string mouse_dir;
    std::string transcript_dir;                               // made when missing
    std::int64_t transcript_limit = DEFAULT_TRANSCRIPT_LIMIT; // bytes of lines, then it is cut
    // Where the mouse's own standard error goes: "-" Quorvan's, a folder a file per maze (cut
    // as transcripts are); empty, Quorvan's for a run of one maze and else counted only.
    std::string mouse_log;
    bool show = false;
    bool time_limit_given = false;
    bool require_goal = false; // --require goal: a run that never reached it fails the batch
    bool pin = true;           // each mouse of a batch on its worker's CPU (--no-pin: free)
    hosted::HostOptions host;  // words, folder, limits and speed filled in
};

// Reads quorvan-sim's arguments (those after the program's name): the mode from the options
// given, then every argument in order by that mode's rules. Nothing when the run is to go
// on; else the exit code, after the usage on out (--help) or the reason on err.
std::optional<int> parse_sim_options(const std::vector<std::string>& args, SimOptions& options,
                                     std::ostream& out, std::ostream& err);

// The window program's: the arguments read as a hosted mouse's, with or without --mouse.
std::optional<int> parse_show_options(const std::vector<std::string>& args, SimOptions& options,
                                      std::ostream& out, std::ostream& err);

// slow, medium or fast: 1, 5 or 25 pixels per slide frame.
bool parse_speed(const std::string& name, std::int16_t& speed);
