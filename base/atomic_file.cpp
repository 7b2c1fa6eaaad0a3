// Temporaries with random names, renamed into place, and the list a signal handler removes.
#include "base/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/ending_signals.h"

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
    thread_local std::mt19937_64 generator(seed());
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof LETTERS) - 2);
    std::string letters;
    for (int i = 0; i < RANDOM_LETTERS; ++i) letters += LETTERS[pick(generator)];
    return letters;
}

// The temporaries that exist now, for the signal handler: lock-free slots, each free (0),
// being filled (1) or naming a temporary (2) by its folder and name.
struct Slot {
    std::atomic<int> state{0};
    int folder = -1;
    char name[256] = {};
};
constexpr int SLOTS = 4096;
Slot slots[SLOTS];
std::atomic<unsigned> next_slot{0};
static_assert(std::atomic<int>::is_always_lock_free);

void remove_listed_temporaries() {
    for (Slot& slot : slots)
        if (slot.state.load() == 2) ::unlinkat(slot.folder, slot.name, 0);
}

// A slot for the temporary, or -1 when none is free (a signal then leaves it behind).
int enlist(int folder, const std::string& name) {
    static std::once_flag installed;
    std::call_once(installed, [] {
        at_ending_signal(remove_listed_temporaries);
        // And when the process exits without putting them in place or removing them.
        std::atexit(remove_listed_temporaries);
    });
    if (name.size() >= sizeof Slot::name) return -1;
    const unsigned first = next_slot.fetch_add(1);
    for (unsigned k = 0; k < SLOTS; ++k) {
        const int i = static_cast<int>((first + k) % SLOTS);
        int expected = 0;
        if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
        slots[i].folder = folder;
        std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
        slots[i].state.store(2);
        return i;
    }
    return -1;
}

void delist(int slot) {
    if (slot >= 0) slots[slot].state.store(0);
}

// ".NAME.XXXXXXXX.tmp", fresh each time.
std::string temporary_name(const std::string& name) {
    return "." + name + "." + random_letters() + std::string(TEMPORARY_SUFFIX);
}

// Files made without a name are named through /proc/self/fd.
bool anonymous_files_possible() {
    static const bool possible = ::access("/proc/self/fd", X_OK) == 0;
    return possible;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool split_path(const std::string& path, std::string& folder, std::string& name) {
    const std::size_t cut = path.rfind('/');
    folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
    name = cut == std::string::npos ? path : path.substr(cut + 1);
    return !name.empty() && name != "." && name != "..";
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : own_folder_(std::move(other.own_folder_)), folder_(other.folder_),
      name_(std::move(other.name_)), temporary_(std::move(other.temporary_)),
      file_(std::move(other.file_)), slot_(other.slot_) {
    other.forget();
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this == &other) return *this;
    discard();
    own_folder_ = std::move(other.own_folder_);
    folder_ = other.folder_;
    name_ = std::move(other.name_);
    temporary_ = std::move(other.temporary_);
    file_ = std::move(other.file_);
    slot_ = other.slot_;
    other.forget();
    return *this;
}

void AtomicFile::forget() {
    folder_ = -1;
    slot_ = -1;
    name_.clear();
    temporary_.clear();
}

bool AtomicFile::create(const std::string& path, std::string& why) {
    std::string folder, name;
    if (!split_path(path, folder, name)) {
        why = "not a file name";
        return false;
    }
    // Everything happens relative to the folder opened here, so a folder renamed meanwhile
    // cannot send the file elsewhere.
    FileDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.get() < 0) {
        why = std::strerror(errno);
        return false;
    }
    // A pipe or a device is never replaced by a file, nor a folder.
    struct stat there {};
    if (::fstatat(opened.get(), name.c_str(), &there, 0) == 0 && !S_ISREG(there.st_mode)) {
        why = NOT_A_REGULAR_TARGET;
        return false;
    }
    if (!create_in(opened.get(), name, why)) return false;
    own_folder_ = std::move(opened);
    return true;
}

bool AtomicFile::create_in(int folder, const std::string& name, std::string& why) {
    discard();
    folder_ = folder;
    name_ = name;
#ifdef O_TMPFILE
    // Without a name until it is put in place: nothing to remove, whatever ends the process.
    if (anonymous_files_possible()) {
        file_.reset(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (file_.get() >= 0) return true;
    }
#endif
    // A fresh name each time, created exclusively and never through a link: whatever was
    // planted under a name before is not written.
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string temporary = temporary_name(name);
        file_.reset(::openat(folder, temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file_.get() >= 0) {
            temporary_ = temporary;
            slot_ = enlist(folder, temporary);
            return true;
        }
        if (errno != EEXIST) break;
    }
    why = std::strerror(errno);
    forget();
    return false;
}

bool AtomicFile::write(std::string_view bytes, std::string& why) {
    if (write_all(file_.get(), bytes)) return true;
    why = std::strerror(errno);
    return false;
}

bool AtomicFile::name_anonymous() {
    const std::string path = "/proc/self/fd/" + std::to_string(file_.get());
    if (::linkat(AT_FDCWD, path.c_str(), folder_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST) return false;
    // Something has the name: the file is linked beside it, to be renamed over it.
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        const std::string temporary = temporary_name(name_);
        if (::linkat(AT_FDCWD, path.c_str(), folder_, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = temporary;
            slot_ = enlist(folder_, temporary);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool AtomicFile::commit(Durability durability, std::string& why) {
    const bool anonymous = temporary_.empty();
    bool done = durability == Durability::unsynced || ::fsync(file_.get()) == 0;
    int error = done ? 0 : errno;
    if (done && anonymous && !name_anonymous()) {
        done = false;
        error = errno;
    }
    if (!file_.close() && done) {
        done = false;
        error = errno;
    }
    if (done && !temporary_.empty() &&
        ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) {
        why = std::strerror(error);
        discard();
        return false;
    }
    delist(slot_);
    // The new name is on disk only once the folder is; some file systems cannot sync a
    // folder, and the file is in place either way.
    if (durability == Durability::synced) ::fsync(folder_);
    own_folder_.close();
    forget();
    return true;
}

void AtomicFile::discard() {
    file_.close();
    if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
    delist(slot_);
    own_folder_.close();
    forget();
}

} // namespace base
