// A file that appears whole or not at all: written without a name in the folder of its place
// where the system allows it (O_TMPFILE), else under a temporary name beside it
// (".NAME.XXXXXXXX.tmp", eight random letters and digits, created exclusively and never
// through a link); put under its name when complete (a link there is replaced, not written
// through), and gone otherwise: when it goes without being put in place, when the process
// exits meanwhile, and when it ends by SIGINT, SIGTERM, SIGHUP or SIGQUIT. A folder, a pipe,
// a device or a socket at the name (or where a link there leads) is left alone.
#pragma once
#include <string>
#include <string_view>

#include "base/file_descriptor.h"

namespace base {

// Why a file is not put where a folder, a pipe, a device or a socket is.
constexpr const char* NOT_A_REGULAR_TARGET =
    "not a regular file (a folder, a pipe, a device or a socket): left as it is";

enum class Durability {
    synced,   // on disk, the file and then its folder, once in place
    unsynced, // in place for every reader; the disk gets it when the system writes it
};

class AtomicFile {
  public:
    AtomicFile() = default;
    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    ~AtomicFile() { discard(); }

    // Makes the temporary for the path; false and the reason in why.
    bool create(const std::string& path, std::string& why);
    // The same in a folder the caller holds open, which must stay open while this is; what
    // stands at the name is the caller's to judge.
    bool create_in(int folder, const std::string& name, std::string& why);

    bool is_open() const { return file_.get() >= 0; }
    int fd() const { return file_.get(); }
    int folder() const { return folder_; }
    const std::string& name() const { return name_; }

    // Writes all the bytes; false and why when they could not be.
    bool write(std::string_view bytes, std::string& why);
    // Closes the file and renames it over the name; false and why when that failed (the
    // temporary is then removed and whatever had the name is left as it was).
    bool commit(Durability durability, std::string& why);
    // Closes and removes the temporary, if there is one.
    void discard();

  private:
    // Gives the file made without a name its name, or a temporary one beside it when
    // something has the name (renamed over it after); false with errno set when it cannot.
    bool name_anonymous();
    void forget();

    FileDescriptor own_folder_; // when create() opened the folder
    int folder_ = -1;
    std::string name_, temporary_; // no temporary: the file has no name yet
    FileDescriptor file_;
    int slot_ = -1; // where a signal finds the temporary to remove it
};

// The folder and the name of a path ("." for a bare name); false when the name is empty,
// "." or "..".
bool split_path(const std::string& path, std::string& folder, std::string& name);

} // namespace base
