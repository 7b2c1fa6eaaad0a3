// PNG: signature, IHDR, one IDAT of filter-0 scanlines, IEND.
#include "pc/png.h"

#include <string_view>

#include "base/file_save.h"
#include "pc/png_pack.h"

namespace pc {
namespace {

// Builds a whole PNG in memory and hands the bytes to the file save in one call. The two public
// writers check the picture's size and lay out its rows, each led by a zero filter byte;
// write_scanlines then compresses them and frames the chunks. Numbers go out high byte first, as
// PNG requires, whatever the machine's own byte order.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void put_chunk(std::vector<std::uint8_t>& out, const char type[4],
               const std::vector<std::uint8_t>& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length, because the CRC covers the type and data but not the length: the
    // 13-byte IHDR has length 13 and a CRC over 17 bytes.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, chunk_crc(out.data() + start, out.size() - start));
}

// Packs filter-0 scanlines and writes the file: colour type 2 (RGB) or 6 (RGBA).
bool write_scanlines(const std::string& path, int width, int height, std::uint8_t colour_type,
                     const std::vector<std::uint8_t>& raw, int level, std::string* why) {
    const std::vector<std::uint8_t> packed = zlib_stream(raw, level);
    // Even empty input gives a zlib stream with a header and checksum, so an empty result can only
    // mean failure.
    if (packed.empty()) {
        if (why) *why = "cannot compress the picture";
        return false;
    }

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, colour_type, 0, 0, 0}); // 8 bits a sample, no interlace
    put_chunk(file, "IHDR", header);
    put_chunk(file, "IDAT", packed);
    put_chunk(file, "IEND", {});

    // Whole or not at all, never through a link or into a pipe at the name.
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    switch (base::save_file(path, bytes, base::Durability::unsynced, why)) {
    case base::SaveResult::saved:
        return true;
    case base::SaveResult::protected_target:
        // Replaces whatever reason the save gave; after a plain failure, why stays as save_file
        // left it.
        if (why) *why = "write-protected: left as it is";
        break;
    case base::SaveResult::failed:
        break;
    }
    return false;
}

} // namespace

bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint32_t>& rgb, std::string* why) {
    // The signs are tested first, since a negative size would turn huge in the cast. A longer rgb
    // is accepted and its extra pixels are ignored.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height) {
        if (why) *why = "no picture";
        return false;
    }
    std::vector<std::uint8_t> raw;
    // One filter byte and three colour bytes a pixel: 640 x 480 takes 480 x 1921 = 922080 bytes.
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            // The casts keep the low eight bits of each shift, so 0x00FF8040 goes out as FF, 80,
            // 40 and the top byte is dropped.
            const std::uint32_t p = rgb[static_cast<std::size_t>(y) * width + x];
            raw.push_back(static_cast<std::uint8_t>(p >> 16));
            raw.push_back(static_cast<std::uint8_t>(p >> 8));
            raw.push_back(static_cast<std::uint8_t>(p));
        }
    }
    return write_scanlines(path, width, height, 2, raw, 6, why);
}

bool write_rgba_png(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba) {
    // The size counts bytes here, four to a pixel, not pixels as in write_png.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return false;
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * width));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        // The bytes are already in PNG's order, so a row is copied whole: at width 16, row 2
        // starts at byte 128.
        const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4;
        raw.insert(raw.end(), row, row + width * 4);
    }
    return write_scanlines(path, width, height, 6, raw, 9, nullptr);
}

} // namespace pc
