// The PNG writer's deflate through zlib.
#include <zlib.h>

#include "pc/png_pack.h"

namespace pc {

// Compresses in a single call into a buffer of zlib's worst-case size, and turns any zlib error
// into an empty vector.
std::vector<std::uint8_t> zlib_stream(const std::vector<std::uint8_t>& raw, int level) {
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), level) !=
        Z_OK)
        return {};
    // compress2 has replaced the bound with the real length; the unused tail must not reach the
    // file.
    packed.resize(packed_size);
    return packed;
}

std::uint32_t chunk_crc(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

} // namespace pc
