// The atomic save, the protected-file test and the removal of a file.
#include "base/file_save.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_descriptor.h"

namespace base {
namespace {

constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr int NAME_ATTEMPTS = 32;
constexpr int RANDOM_LETTERS = 8;

std::uint64_t seed() {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        return static_cast<std::uint64_t>(
                   std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(::getpid());
    }
}

// Letters and digits only: the name can never end in an extension such as ".MAZ".
std::string random_letters() {
    static std::mt19937_64 generator(seed());
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof LETTERS) - 2);
    std::string letters;
    for (int i = 0; i < RANDOM_LETTERS; ++i) letters += LETTERS[pick(generator)];
    return letters;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool owner_may_write(mode_t mode) {
    return (mode & S_IWUSR) != 0;
}

} // namespace

SaveResult save_file(const std::string& path, std::string_view bytes) {
    const std::size_t cut = path.rfind('/');
    const std::string folder = cut == std::string::npos ? "."
                               : cut == 0               ? "/"
                                                        : path.substr(0, cut);
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (name.empty() || name == "." || name == "..") return SaveResult::failed;

    // Everything happens relative to the folder opened here, so a folder renamed meanwhile
    // cannot send the file elsewhere.
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return SaveResult::failed;
    struct stat old {};
    const bool replacing = ::fstatat(dir.get(), name.c_str(), &old, 0) == 0;
    if (replacing && S_ISREG(old.st_mode) && !owner_may_write(old.st_mode))
        return SaveResult::protected_target;

    // A fresh name each time, created exclusively and never through a link: whatever was
    // planted under a name before is not written.
    FileDescriptor file;
    std::string temporary;
    for (int attempt = 0; attempt < NAME_ATTEMPTS && file.get() < 0; ++attempt) {
        temporary = "." + name + "." + random_letters() + std::string(TEMPORARY_SUFFIX);
        file.reset(::openat(dir.get(), temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.get() < 0 && errno != EEXIST) return SaveResult::failed;
    }
    if (file.get() < 0) return SaveResult::failed;

    bool written = write_all(file.get(), bytes);
    if (written && replacing && S_ISREG(old.st_mode))
        written = ::fchmod(file.get(), old.st_mode & 07777) == 0;
    written = written && ::fsync(file.get()) == 0;
    written = file.close() && written;
    if (!written || ::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0) {
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return SaveResult::failed;
    }
    // The new name is on disk only once the folder is; some file systems cannot sync a
    // folder, and the file is in place either way.
    ::fsync(dir.get());
    return SaveResult::saved;
}

bool is_write_protected(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           !owner_may_write(info.st_mode);
}

bool remove_file(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (!owner_may_write(info.st_mode)) return false;
    // unlink never removes a folder, even one put in the file's place since the test above.
    return ::unlink(path.c_str()) == 0;
}

bool is_save_temporary(std::string_view name) {
    return name.size() > 1 + TEMPORARY_SUFFIX.size() && name.front() == '.' &&
           name.substr(name.size() - TEMPORARY_SUFFIX.size()) == TEMPORARY_SUFFIX;
}

} // namespace base
