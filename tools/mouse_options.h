// The options of quorvan-sim with a hosted mouse or --show, shared by quorvan-sim and the
// window program that shows a run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hosted/mouse_host.h"
#include "tools/sim_batch.h"

constexpr int EXIT_MOUSE_FAILED = 1;
constexpr int EXIT_MOUSE_USAGE = 2;

enum class MouseOutput { table, json, csv };

struct MouseOptions {
    bool has_mouse = false;
    std::string mouse; // the command as given
    std::string mouse_dir;
    std::string transcript_dir; // made when missing
    std::int16_t speed = 5;
    MouseOutput form = MouseOutput::table;
    bool show = false;
    hosted::HostOptions host; // words, folder, limits and speed filled in
    BatchSettings batch;      // -j and --shard
    std::vector<std::string> mazes;
};

// 0 when the options are good, -1 after --help (printed), otherwise the exit code (the
// reason printed on standard error).
int parse_mouse_options(int argc, char** argv, MouseOptions& opt);
