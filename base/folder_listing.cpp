// Listing a folder with readdir.
#include "base/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

namespace base {

namespace {

struct FolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool is_regular(DIR* dir, const dirent* entry) {
    if (entry->d_type == DT_REG) return true;
    // Links are followed; some file systems do not say what an entry is.
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
    struct stat status {};
    return ::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

} // namespace

bool each_regular_file(const std::string& folder, const std::function<bool(const char*)>& take) {
    const std::unique_ptr<DIR, FolderCloser> dir(::opendir(folder.c_str()));
    if (!dir) return false;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) return errno == 0;
        if (is_regular(dir.get(), entry) && !take(entry->d_name)) return false;
    }
}

} // namespace base
