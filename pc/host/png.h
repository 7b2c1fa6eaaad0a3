// A small PNG writer for screenshots (8-bit RGB, zlib-compressed).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc::host {

// rgb holds width x height pixels as 0x00RRGGBB. Returns false if the file cannot be written.
bool write_png(const std::string& path, int width, int height,
               const std::vector<std::uint32_t>& rgb);

} // namespace pc::host
