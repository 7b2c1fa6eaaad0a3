// Helpers of the fuzz targets: the input taken apart field by field, a scratch file for
// readers that open files, and a check that stops the run as a crash.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Fields from the front of the fuzz input; a field past its end reads as zero bytes.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte();
    std::int16_t word(); // little-endian, signed
    std::string_view bytes(std::size_t count);
    std::string_view rest();

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Writes the bytes to a scratch file of this process (under the temporary folder,
// removed at exit) and returns its full path. The same name is overwritten each time.
std::string write_scratch(std::string_view bytes, std::string_view name = "input");
// The full path of a name in that folder, for targets that make files of their own there.
std::string scratch_path(std::string_view name);

// Reports the broken expectation and aborts, which libFuzzer records as a crash.
[[noreturn]] void fail(const char* what, const char* file, int line);

} // namespace fuzz

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) fuzz::fail(#condition, __FILE__, __LINE__);                              \
    } while (false)
