// Picture files: read whole, unchanged, into a buffer that put_image draws from.
#include "media/picture.h"

#include <cstdio>
#include <new>

#include "pc/dos.h"
#include "ui/fatal.h"

namespace {

// The image layout keeps sizes in 16 bits, so a picture file is at most 64 KB less a byte.
constexpr long MAX_PICTURE_BYTES = 0xFFFF;

} // namespace

picture load_picture(std::string_view path) {
    std::FILE* file = pc::dos::open_file(path, "rb");
    if (!file) fatal_cant_open(path);
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    // A longer file would load truncated to its low 16 bits of length: refuse it instead.
    if (size < 0 || size > MAX_PICTURE_BYTES || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        fatal_cant_open(path);
    }
    picture image;
    try {
        image.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        fatal_stop("Insufficient Memory to run program !!!");
    }
    // Short files load as they are; put_image refuses what its header overstates.
    image.resize(std::fread(image.data(), 1, image.size(), file));
    std::fclose(file);
    return image;
}
