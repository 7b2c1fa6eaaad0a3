// Bounded reads of regular files: the one way the program and its companions take in a
// file from outside. Links are followed; folders, pipes, devices and sockets are refused
// without blocking, and no read goes past a cap the caller sets for its kind of file, or
// is kept whole where the caller takes it in pieces.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace base {

enum class ReadError {
    none,
    missing,     // no such file, or a dangling link
    cannot_open, // refused by the system (permissions, too many open files, ...)
    folder,
    not_regular, // a pipe, a device or a socket
    too_large,   // over the cap
    unreadable,  // a read failed
    no_memory,
};

struct ReadResult {
    std::string bytes;
    ReadError error = ReadError::none;
    bool ok() const { return error == ReadError::none; }
};

// The whole file, or too_large when it holds more than max_bytes.
ReadResult read_file(const std::string& path, std::size_t max_bytes);

// The first max_bytes of the file (all of a shorter one); the rest is never read.
ReadResult read_file_start(const std::string& path, std::size_t max_bytes);

// The whole file however long, in pieces of up to 64 KiB handed to take in order; take
// returns false to stop. An error when the file cannot be opened (refused as read_file
// refuses it) or a read fails; none when all was read or take stopped.
ReadError read_file_pieces(const std::string& path,
                           const std::function<bool(std::string_view)>& take);

// "a folder, not a file", "too large: over 65536 bytes", ... for messages.
std::string describe(ReadError error, std::size_t max_bytes = 0);

} // namespace base
