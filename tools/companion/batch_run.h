// One batch over a list of mazes for either kind of mouse: the list (or its part) run on
// several workers, the rows written in the order of the list whatever the number of
// workers, the lines for standard error in their turn, and the summary at the end.
#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "maze/maze.h"
#include "tools/companion/batch_output.h"
#include "tools/companion/batch_parts.h"
#include "tools/companion/capped_file.h"
#include "tools/companion/error_spool.h"
#include "tools/companion/summary.h"

// One maze as a worker gets it.
struct MazeJob {
    std::string path;
    std::string name;       // the file's name, for rows and messages
    std::size_t index = 0;  // in the whole list
    bool in_folder = false; // one of a folder's files, not named on the command line
    bool alone = false;     // the only file of the whole list
    bool many = false;      // one of several workers: lines for standard error wait in the run
    BatchOutput* output = nullptr;             // with one worker, they are written here at once
    std::set<std::string>* reported = nullptr; // kinds of lines without a reply reported so far
    const std::atomic<bool>* stop = nullptr;   // set when the batch ends early: runs end soon
};

// What one maze gives: made by a worker, taken in the order of the list.
struct MazeRun {
    std::string name;
    ErrorSpool errors;                 // lines for standard error waiting for their turn
    std::optional<RunFigures> figures; // none: the file holds no maze
    Grid grid;                         // the maze's size
    std::string row;                   // in the batch's form
    int fatal = 0;                     // the exit code that ends the whole batch here
    bool passed = true;                // the run was as the batch requires
    bool skipped = false; // a folder's file in no maze form: a note, no row, no figures
    // Files the run wrote beside their places, put there in turn (what, such as "the
    // transcript", for messages); removed unless the batch gets to them.
    std::vector<std::pair<std::unique_ptr<CappedFile>, std::string>> files;

    // A line for standard error: kept for its turn, or written at once by the only worker.
    void say(const MazeJob& job, std::string_view text);
};

// A kind of mouse, as a batch runs it.
class BatchMouse {
  public:
    virtual ~BatchMouse() = default;
    virtual MouseKind kind() const = 0;
    // At most this many results per worker wait for the runs before them.
    virtual std::size_t results_ahead_per_job() const = 0;
    // What the first part writes before the rows.
    virtual std::string header() const = 0;
    // The most file descriptors one worker holds at once.
    virtual int descriptors_per_job() const = 0;
    // The row of a file that holds no maze, if the form has one, and why it holds none.
    virtual void append_unreadable_row(std::string& out, std::string_view maze_name,
                                       std::string_view why) const = 0;
    // On a worker: the run on the maze, its figures, row and lines into run.
    virtual void run(const MazeJob& job, const Maze& maze, MazeRun& run) = 0;
};

// The batch over the files the operands name (folders stand for their files), or over the
// part of them --shard asks for; the exit code: 0 when every file held a maze and every run
// passed, else 1 (or the fatal code of a run). A folder's files in no maze form are skipped,
// with a note each. A hosted mouse alone on one worker writes its standard error straight to the
// process's.
int run_batch(const std::vector<std::string>& operands, const BatchSettings& settings,
              BatchMouse& mouse, BatchStreams streams = {});
