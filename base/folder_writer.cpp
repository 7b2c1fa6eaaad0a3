// Files created relative to an open folder.
#include "base/folder_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace base {

FolderWriter::FolderWriter(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    folder_.reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!ok()) error_ = std::strerror(errno);
}

bool FolderWriter::write(const char* name, std::string_view bytes, std::string& why) const {
    FileDescriptor file(
        ::openat(folder_.get(), name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    bool written = file.get() >= 0 && ::write(file.get(), bytes.data(), bytes.size()) ==
                                          static_cast<ssize_t>(bytes.size());
    written = file.close() && written;
    if (!written) why = std::strerror(errno);
    return written;
}

} // namespace base
