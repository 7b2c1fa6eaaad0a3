// The library-free PNG stream against zlib: the same bytes come out, the same checksums.
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "pc/png_pack.h"

namespace {

// Lets zlib judge the library-free code: uncompress must turn the stored stream back into the
// input, and crc32 must agree with table_crc.
TEST(PngStored, StoredStreamInflatesToTheDataAndTheCrcIsZlibs) {
    // A stored deflate block holds at most 65535 bytes, so these sizes need one full block, a
    // second block for a single byte, and four blocks for 200001.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535},
                                   std::size_t{65536}, std::size_t{200001}}) {
        std::vector<std::uint8_t> raw(size);
        for (std::size_t i = 0; i < size; ++i) raw[i] = static_cast<std::uint8_t>(i * 31 + i / 7);
        const std::vector<std::uint8_t> stream = pc::stored_zlib_stream(raw);
        // The spare byte gives a buffer even for size 0 and leaves room for a stream that yields
        // one byte too many.
        std::vector<std::uint8_t> back(size + 1);
        uLongf back_size = static_cast<uLongf>(back.size());
        ASSERT_EQ(
            uncompress(back.data(), &back_size, stream.data(), static_cast<uLong>(stream.size())),
            Z_OK)
            << size;
        back.resize(back_size);
        EXPECT_EQ(back, raw) << size;
        EXPECT_EQ(pc::table_crc(raw.data(), raw.size()),
                  crc32(0L, raw.data(), static_cast<uInt>(raw.size())))
            << size;
    }
}

} // namespace
