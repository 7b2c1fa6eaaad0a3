// Helpers of the fuzz targets.
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace fuzz {
namespace {

// A folder of its own per process, so that parallel fuzz jobs never share a file.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("quorvan-fuzz-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        // Taking the error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

} // namespace

// Past the end this gives 0 and at_ stays put, so at_ never exceeds size_.
std::uint8_t Input::byte() {
    return at_ < size_ ? data_[at_++] : 0;
}

std::int16_t Input::word() {
    // Separate statements fix the order, low byte first: 34 12 gives 0x1234, FF FF gives -1.
    const unsigned low = byte();
    const unsigned high = byte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

std::string_view Input::bytes(std::size_t count) {
    // Asking for 31 bytes with 5 left gives 5.
    const std::size_t n = std::min(count, size_ - at_);
    // The view points into the caller's data, which must outlive it.
    const std::string_view field(reinterpret_cast<const char*>(data_) + at_, n);
    at_ += n;
    return field;
}

std::string_view Input::rest() {
    return bytes(size_ - at_);
}

std::string scratch_path(std::string_view name) {
    // Made on the first call and removed at normal exit; abort in fail() skips the destructor, so
    // the folder stays.
    static const ScratchFolder folder;
    return (folder.path() / name).string();
}

std::string write_scratch(std::string_view bytes, std::string_view name) {
    const fs::path path = scratch_path(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so late write errors show in the test below.
    out.close();
    if (!out) fail("the scratch file can be written", __FILE__, __LINE__);
    return path.string();
}

void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: expected %s\n", file, line, what);
    std::abort();
}

} // namespace fuzz
