// Reads back the headless screenshots (8-bit RGB PNG, filter-0 scanlines) to look
// at the colours of text cells as the monitor shows them.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pc/frame_render.h"
#include "pc/video.h"

namespace shot {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb; // 0x00RRGGBB, row-major
};

inline std::uint32_t be32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v = v << 8 | static_cast<std::uint8_t>(s[at + k]);
    return v;
}

// An empty image when the file is missing or not of the kind the backend writes.
inline Image read_png(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string file(std::istreambuf_iterator<char>(in), {});
    Image image;
    std::string packed;
    for (std::size_t at = 8; at + 8 <= file.size();) {
        const std::uint32_t length = be32(file, at);
        const std::string type = file.substr(at + 4, 4);
        if (at + 12 + length > file.size()) return {};
        if (type == "IHDR") {
            image.width = static_cast<int>(be32(file, at + 8));
            image.height = static_cast<int>(be32(file, at + 12));
        } else if (type == "IDAT") {
            packed += file.substr(at + 8, length);
        }
        at += 12 + length;
    }
    const std::size_t stride = 1 + 3 * static_cast<std::size_t>(image.width);
    std::vector<std::uint8_t> raw(stride * image.height);
    uLongf raw_size = raw.size();
    if (raw.empty() ||
        uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(packed.data()),
                   packed.size()) != Z_OK ||
        raw_size != raw.size())
        return {};
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = &raw[y * stride];
        if (line[0] != 0) return {};
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = line + 1 + 3 * x;
            image.rgb.push_back(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
        }
    }
    return image;
}

// The colours among the dots of text cell (row, column), 1-based; lines first..last of
// its 16 scan lines.
inline std::set<std::uint32_t> cell_colours(const Image& image, int row, int column, int first = 0,
                                            int last = 15) {
    std::set<std::uint32_t> colours;
    if (image.width != 720 || image.height != 400) return colours;
    for (int line = first; line <= last; ++line) {
        for (int dot = 0; dot < 9; ++dot) {
            colours.insert(image.rgb[static_cast<std::size_t>((row - 1) * 16 + line) * 720 +
                                     (column - 1) * 9 + dot]);
        }
    }
    return colours;
}

// How colour index i of the text attributes shows.
inline std::uint32_t rgb(int index) {
    return pc::palette_rgb(pc::video().palette[index]);
}

} // namespace shot
