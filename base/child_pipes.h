// A child process talking through pipes: started directly (no shell) in a folder of its
// choosing, in a session of its own without a controlling terminal, its standard input,
// output and error on non-blocking pipes, waited for with a time limit, and ended with every
// process it started, wherever they went. A keeper process stands between (child_keeper.h):
// it ends the whole tree when the child ends, when asked, and when this process dies.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "base/file_descriptor.h"

namespace base {

struct ChildPipes {
    int pid = -1;           // the keeper's: it ends as the child ended
    FileDescriptor input;   // the child's standard input: ours to write
    FileDescriptor output;  // its standard output: ours to read
    FileDescriptor errors;  // its standard error
    FileDescriptor exit_fd; // readable once the child has ended; none where the system has none
    FileDescriptor keeper;  // closed: the keeper ends the child's tree
    bool reaped = false;
    int status = 0; // the wait status once reaped
};

// Starts words[0] with the words as its arguments, searched in PATH when it holds no '/',
// with `folder` as its current folder; the child given must not have been started. On
// failure: false and why.
bool start_child(const std::vector<std::string>& words, const std::string& folder,
                 ChildPipes& child, std::string& why);

struct ChildReady {
    bool output = false; // something to read, or its end
    bool errors = false;
    bool input = false; // room to write, or the reader gone
    bool ended = false; // the child itself has ended (reaped)
};
// Waits up to timeout_ms (0: just looks) for any of: output when want_output, errors, room
// on the input when want_input, the child's end. Descriptors already closed are left out.
ChildReady wait_for_child(ChildPipes& child, bool want_output, bool want_input, int timeout_ms);

// Reads what is there: the count of bytes, 0 at the end of the stream, -1 when nothing is
// there yet.
long read_some(int fd, char* buffer, std::size_t size);
// Writes what fits: the count of bytes (0 when the pipe is full), -1 when the reader has gone.
long write_some(int fd, const char* data, std::size_t size);

// Reaps the child if it has ended, and with it every process it started, without waiting.
bool child_ended(ChildPipes& child);
// "exit N" or "signal SIGNAME" for a reaped child.
std::string describe_end(const ChildPipes& child);

// Ends the child and every process it started, reaps it and closes the pipes.
void end_child(ChildPipes& child);

// If this process is interrupted or terminated, its running children (of every thread;
// end_child lets one go) and their trees are ended before it goes.
void guard_child(int pid);
// Writes to a reader that has gone fail with an error instead of ending this process.
void ignore_broken_pipes();

} // namespace base
