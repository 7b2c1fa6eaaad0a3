// The atomic save, the protected-file test and the removal of a file.
#include "base/file_save.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_descriptor.h"

namespace base {
namespace {

constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr std::size_t RANDOM_LETTERS = 8;

bool owner_may_write(mode_t mode) {
    return (mode & S_IWUSR) != 0;
}

// A caller may pass no why; the reason is then dropped.
SaveResult failure(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return SaveResult::failed;
}

struct FolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

} // namespace

SaveResult save_file_at(int folder, const std::string& name, std::string_view bytes,
                        Durability durability, std::string* why) {
    // The name is resolved against folder, so a slash or ".." would let the save land outside it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return failure(why, "not a file name");
    struct stat old {};
    // Flags 0 follow a link: the kind and the permission bits judged are those of the file it
    // leads to. A dangling link counts as nothing to replace.
    const bool replacing = ::fstatat(folder, name.c_str(), &old, 0) == 0;
    // A pipe or a device is never replaced by a file, nor a folder.
    if (replacing && !S_ISREG(old.st_mode)) return failure(why, NOT_A_REGULAR_TARGET);
    if (replacing && !owner_may_write(old.st_mode)) return SaveResult::protected_target;
    AtomicFile file;
    std::string reason;
    if (!file.create_in(folder, name, reason) || !file.write(bytes, reason))
        return failure(why, reason);
    // Set before the commit, so that the file does not stand under its final name with other bits.
    // The mask drops the file type: 0100640 becomes 0640.
    if (replacing && ::fchmod(file.fd(), old.st_mode & 07777) != 0)
        return failure(why, std::strerror(errno));
    if (!file.commit(durability, reason)) return failure(why, reason);
    return SaveResult::saved;
}

SaveResult save_file(const std::string& path, std::string_view bytes, Durability durability,
                     std::string* why) {
    std::string folder, name;
    if (!split_path(path, folder, name)) return failure(why, "not a file name");
    // Everything happens relative to the folder opened here, so a folder renamed meanwhile
    // cannot send the file elsewhere.
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return failure(why, std::strerror(errno));
    return save_file_at(dir.get(), name, bytes, durability, why);
}

bool is_write_protected(const std::string& path) {
    struct stat info {};
    // A path whose status cannot be read counts as not protected, and so does a folder.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           !owner_may_write(info.st_mode);
}

bool remove_file(const std::string& path) {
    struct stat info {};
    // stat follows a link, so the target's kind and bits decide, while the unlink below removes
    // the link itself.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (!owner_may_write(info.st_mode)) return false;
    // unlink never removes a folder, even one put in the file's place since the test above.
    return ::unlink(path.c_str()) == 0;
}

bool is_save_temporary(std::string_view name) {
    // The strict comparison asks for at least one character between the leading dot and the
    // suffix: "..tmp" fails, ".a.tmp" passes.
    return name.size() > 1 + TEMPORARY_SUFFIX.size() && name.front() == '.' &&
           name.substr(name.size() - TEMPORARY_SUFFIX.size()) == TEMPORARY_SUFFIX;
}

bool is_save_temporary_of(std::string_view name, std::string_view suffix) {
    // "." NAME suffix "." XXXXXXXX ".tmp"
    const std::size_t tail = suffix.size() + 1 + RANDOM_LETTERS + TEMPORARY_SUFFIX.size();
    // With suffix ".txt" the tail is 4 + 1 + 8 + 4 = 17. The 2 more are the leading dot and one
    // character of NAME, so ".a.txt.abcd1234.tmp", 19 long, is the shortest match. This test also
    // keeps the cuts below in range.
    if (name.size() < 2 + tail || name.front() != '.') return false;
    std::string_view rest = name.substr(name.size() - tail);
    if (rest.substr(0, suffix.size()) != suffix) return false;
    rest.remove_prefix(suffix.size());
    if (rest.front() != '.') return false;
    for (const char c : rest.substr(1, RANDOM_LETTERS))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return rest.substr(1 + RANDOM_LETTERS) == TEMPORARY_SUFFIX;
}

int remove_stale_temporaries(const std::string& folder, std::string_view suffix, int min_age_s) {
    const std::unique_ptr<DIR, FolderCloser> dir(::opendir(folder.c_str()));
    if (!dir) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!is_save_temporary_of(entry->d_name, suffix)) continue;
        struct stat info {};
        // Asked through the open folder and without following links, so a link is seen as a link
        // and skipped.
        if (::fstatat(::dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        // A modification time in the future gives a negative age, so the file stays even with
        // min_age_s 0.
        if (now - info.st_mtime < min_age_s) continue; // a save may be writing it now
        if (::unlinkat(::dirfd(dir.get()), entry->d_name, 0) == 0) ++removed;
    }
    return removed;
}

} // namespace base
