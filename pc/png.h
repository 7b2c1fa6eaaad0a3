// A small PNG writer for screenshots and icons (8-bit RGB or RGBA, zlib-compressed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// rgb holds width x height pixels as 0x00RRGGBB. The file is saved whole or not at all, as
// the atomic save makes files; false (and why, when given) if it cannot be.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint32_t>& rgb, std::string* why = nullptr);

// rgba holds width x height pixels as R, G, B, A bytes (for icons with transparency).
bool write_rgba_png(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba);

} // namespace pc
