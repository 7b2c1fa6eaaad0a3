// Files created relative to an open folder.
#include "base/folder_writer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/file_save.h"

namespace base {

FolderWriter::FolderWriter(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    folder_.reset(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!ok()) error_ = std::strerror(errno);
}

bool FolderWriter::write(const char* name, std::string_view bytes, std::string& why) const {
    // A link in a file's place is left alone: the files here are all this writer's.
    struct stat status {};
    if (::fstatat(folder_.get(), name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode)) {
        why = "a link, not a file: left as it is";
        return false;
    }
    switch (save_file_at(folder_.get(), name, bytes, Durability::unsynced, &why)) {
    case SaveResult::saved:
        return true;
    case SaveResult::protected_target:
        why = "write-protected: left as it is";
        break;
    case SaveResult::failed:
        break;
    }
    return false;
}

} // namespace base
