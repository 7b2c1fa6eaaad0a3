// Bounded reads of regular files.
#include "base/file_read.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_descriptor.h"

namespace base {
namespace {

constexpr std::size_t FIRST_CHUNK = 4096;
constexpr std::size_t PIECE_BYTES = 64 * 1024;

ReadError kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return ReadError::folder;
    if (!S_ISREG(mode)) return ReadError::not_regular;
    return ReadError::none;
}

ReadError open_failure(int error) {
    return error == ENOENT || error == ENOTDIR ? ReadError::missing : ReadError::cannot_open;
}

bool over(off_t size, std::size_t max_bytes) {
    return static_cast<std::uintmax_t>(size) > max_bytes;
}

// Reads until the end of the file or until `limit` bytes are in, growing the buffer from the
// size the file had when it was opened: a file that grows meanwhile still stops at the limit.
ReadError read_up_to(int fd, std::size_t expected, std::size_t limit, std::string& bytes) {
    bytes.resize(expected < limit ? expected + 1 : limit);
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have >= limit) break;
            bytes.resize(std::min(limit, std::max(have * 2, have + FIRST_CHUNK)));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadError::unreadable;
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(have);
    return ReadError::none;
}

// What the file's status says of it: a kind that is no regular file, or a size over the
// cap of a whole read.
ReadError judge(const struct stat& info, std::size_t max_bytes, bool whole) {
    const ReadError kind = kind_of(info.st_mode);
    if (kind != ReadError::none) return kind;
    return whole && over(info.st_size, max_bytes) ? ReadError::too_large : ReadError::none;
}

// Opens the regular file at the path, its status in info.
FileDescriptor open_regular(const std::string& path, struct stat& info, ReadError& error) {
    // Looked at before the open: opening a pipe or a device can block or act on its own.
    if (::stat(path.c_str(), &info) != 0) {
        error = open_failure(errno);
        return FileDescriptor();
    }
    error = kind_of(info.st_mode);
    if (error != ReadError::none) return FileDescriptor();
    // Should the path have become a pipe since, O_NONBLOCK keeps the open from waiting for
    // a writer, and the descriptor is judged again.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = open_failure(errno);
        return fd;
    }
    error = ::fstat(fd.get(), &info) != 0 ? ReadError::unreadable : kind_of(info.st_mode);
    if (error != ReadError::none) fd.close();
    return fd;
}

ReadResult read_regular(const std::string& path, std::size_t max_bytes, bool whole) {
    ReadResult result;
    struct stat info {};
    const FileDescriptor fd = open_regular(path, info, result.error);
    if (result.error == ReadError::none) result.error = judge(info, max_bytes, whole);
    if (result.error != ReadError::none) return result;
    // One byte past the cap tells a whole read that the file grew beyond it.
    const std::size_t limit = whole && max_bytes < SIZE_MAX ? max_bytes + 1 : max_bytes;
    const std::size_t expected =
        over(info.st_size, limit) ? limit : static_cast<std::size_t>(info.st_size);
    try {
        result.error = read_up_to(fd.get(), expected, limit, result.bytes);
    } catch (const std::bad_alloc&) {
        result.error = ReadError::no_memory;
    }
    if (result.error == ReadError::none && whole && result.bytes.size() > max_bytes)
        result.error = ReadError::too_large;
    if (result.error != ReadError::none) std::string().swap(result.bytes);
    return result;
}

} // namespace

ReadError read_file_pieces(const std::string& path,
                           const std::function<bool(std::string_view)>& take) {
    struct stat info {};
    ReadError error = ReadError::none;
    const FileDescriptor fd = open_regular(path, info, error);
    if (error != ReadError::none) return error;
    std::string piece(PIECE_BYTES, '\0');
    for (;;) {
        const ssize_t n = ::read(fd.get(), piece.data(), piece.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadError::unreadable;
        if (n == 0 || !take(std::string_view(piece.data(), static_cast<std::size_t>(n))))
            return ReadError::none;
    }
}

ReadResult read_file(const std::string& path, std::size_t max_bytes) {
    return read_regular(path, max_bytes, true);
}

ReadResult read_file_start(const std::string& path, std::size_t max_bytes) {
    return read_regular(path, max_bytes, false);
}

std::string describe(ReadError error, std::size_t max_bytes) {
    switch (error) {
    case ReadError::none:
        return "read";
    case ReadError::missing:
        return "no such file";
    case ReadError::cannot_open:
        return "cannot open the file";
    case ReadError::folder:
        return "a folder, not a file";
    case ReadError::not_regular:
        return "not a regular file (a pipe, a device or a socket)";
    case ReadError::too_large: {
        std::string text = "too large: over ";
        text += std::to_string(max_bytes);
        text += " bytes";
        return text;
    }
    case ReadError::unreadable:
        return "cannot read the file";
    case ReadError::no_memory:
        return "not enough memory to read the file";
    }
    return "cannot read the file";
}

} // namespace base
