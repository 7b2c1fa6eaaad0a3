// The PNG writer's zlib stream without a deflate library: the data in stored blocks of up
// to 65535 bytes, with the stream's header and Adler-32; and a table-driven CRC-32. Larger
// files than zlib's, the same pictures.
#include <algorithm>
#include <array>

#include "pc/png_pack.h"

namespace pc {
namespace {

constexpr std::size_t STORED_BLOCK_MAX = 65535;

void put_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::array<std::uint32_t, 256> crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

} // namespace

std::vector<std::uint8_t> stored_zlib_stream(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> out = {0x78, 0x01}; // deflate, 32 KB window, no dictionary
    std::size_t at = 0;
    do {
        const std::size_t size = std::min(STORED_BLOCK_MAX, raw.size() - at);
        const bool last = at + size == raw.size();
        out.push_back(last ? 1 : 0); // BFINAL, BTYPE 00: stored
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    put_be32(out, adler32(raw));
    return out;
}

std::uint32_t table_crc(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = crc_table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

#ifdef __EMSCRIPTEN__
std::vector<std::uint8_t> zlib_stream(const std::vector<std::uint8_t>& raw, int) {
    return stored_zlib_stream(raw);
}

std::uint32_t chunk_crc(const std::uint8_t* data, std::size_t size) {
    return table_crc(data, size);
}
#endif

} // namespace pc
