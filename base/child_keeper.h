// The process between this one and a child program, which keeps the program's whole tree of
// processes: it starts the program in a session of its own (so without a controlling
// terminal), takes in every process of the tree that loses its parent (it is their
// subreaper), and once the program has ended, or this process asks, or this process has
// died, ends every process of the tree, whatever group or session it moved to. Then it
// ends as the program ended.
#pragma once

namespace base {

struct KeeperPlan {
    char* const* argv;         // the program's arguments, null-terminated
    char* const* paths;        // where to look for it, in order (PATH searched already)
    char* const* environment;  // its environment
    const char* folder;        // its current folder; null: this one
    int input, output, errors; // its standard streams
    int report;                // where a start that failed writes its errno (an int)
    int link;                  // read end of a pipe: its write end closed ends the tree
};

// Runs in a child made by _Fork with every signal blocked: calls only what is safe after a
// fork of a process with threads, allocates nothing, and never returns.
[[noreturn]] void run_keeper(const KeeperPlan& plan);

} // namespace base
