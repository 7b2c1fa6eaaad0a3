// A small PNG writer for screenshots and icons (8-bit RGB or RGBA, zlib-compressed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// rgb holds width x height pixels as 0x00RRGGBB. Returns false if the file cannot be written.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint32_t>& rgb);

// rgba holds width x height pixels as R, G, B, A bytes (for icons with transparency).
bool write_rgba_png(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba);

} // namespace pc
