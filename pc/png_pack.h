// What the PNG writer needs of a deflate library: the zlib stream of the image data and
// the checksum of a chunk. The native build takes them from zlib; the browser build, which
// has no zlib, stores the data uncompressed in the same stream format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

// The zlib stream of raw at this compression level (0..9); empty on failure.
std::vector<std::uint8_t> zlib_stream(const std::vector<std::uint8_t>& raw, int level);

// The CRC-32 of the bytes, as PNG chunks carry it.
std::uint32_t chunk_crc(const std::uint8_t* data, std::size_t size);

// The same without a library (the browser build's): stored blocks and a CRC table.
std::vector<std::uint8_t> stored_zlib_stream(const std::vector<std::uint8_t>& raw);
std::uint32_t table_crc(const std::uint8_t* data, std::size_t size);

} // namespace pc
