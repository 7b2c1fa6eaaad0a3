// Picture files: read whole, unchanged, into a buffer that put_image draws from.
#include "media/picture.h"

#include <new>

#include "pc/dos.h"
#include "ui/fatal.h"

namespace {

// The image layout keeps sizes in 16 bits, so a picture file is at most 64 KB less a byte.
constexpr std::size_t MAX_PICTURE_BYTES = 0xFFFF;
constexpr std::string_view NO_MEMORY = "Insufficient Memory to run program !!!";

} // namespace

Picture load_picture(std::string_view path) {
    // A longer file would load truncated to its low 16 bits of length: refused instead, as
    // is anything but a regular file.
    const base::ReadResult read = pc::dos::read_file(path, MAX_PICTURE_BYTES);
    if (read.error == base::ReadError::no_memory) fatal_stop(NO_MEMORY);
    if (!read.ok()) fatal_cant_open(path);
    // Short files load as they are; put_image refuses what its header overstates.
    try {
        return Picture(read.bytes.begin(), read.bytes.end());
    } catch (const std::bad_alloc&) {
        fatal_stop(NO_MEMORY);
    }
}
