// The bounded reader of outside files over files of any content and size: a whole read
// gives the file exactly or refuses it as too large, a read of the start gives its first
// bytes, and neither ever holds more than its cap.
#include <cstdint>
#include <string>

#include "base/file_read.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::size_t cap = static_cast<std::uint16_t>(input.word());
    const std::string_view content = input.rest();
    const std::string path = fuzz::write_scratch(content, "FILE.BIN");

    const base::ReadResult whole = base::read_file(path, cap);
    if (content.size() <= cap) {
        FUZZ_CHECK(whole.ok());
        FUZZ_CHECK(whole.bytes == content);
    } else {
        FUZZ_CHECK(whole.error == base::ReadError::too_large);
        FUZZ_CHECK(whole.bytes.empty());
    }
    const base::ReadResult start = base::read_file_start(path, cap);
    FUZZ_CHECK(start.ok());
    FUZZ_CHECK(start.bytes == content.substr(0, cap));
    return 0;
}
