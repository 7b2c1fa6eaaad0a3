// Put image: a picture in the planar image layout drawn at its top-left corner.
#include <cstddef>
#include <cstdint>

#include "pc/video.h"
#include "ui/graphics.h"
#include "ui/graphics_state.h"

namespace {

constexpr int MAX_IMAGE_WIDTH = 0x4000;
constexpr std::size_t HEADER_BYTES = 4;
constexpr int PLANES = 4;

int header_word(const Picture& image, std::size_t offset) {
    return static_cast<std::int16_t>(image[offset] | image[offset + 1] << 8);
}

} // namespace

// Pictures are never clipped: one that does not fit wholly on the screen, has no
// sensible size or is shorter than its header says draws nothing.
void put_image(int x, int y, const Picture& image, int action) {
    if (action != ACTION_COPY && action != ACTION_XOR) return;
    if (!gfx::in_graphics_mode() || image.size() < HEADER_BYTES) return;
    const int width = header_word(image, 0);
    const int height = header_word(image, 2);
    if (width <= 0 || width > MAX_IMAGE_WIDTH || height <= 0) return;
    const long long right = static_cast<long long>(x) + width - 1;
    const long long bottom = static_cast<long long>(y) + height - 1;
    if (x < 0 || y < 0 || right >= gfx::screen_width() || bottom >= gfx::screen_height()) return;
    const std::size_t strip = (static_cast<std::size_t>(width) + 7) / 8;
    const std::size_t row_bytes = strip * PLANES;
    if (image.size() < HEADER_BYTES + row_bytes * height) return;

    pc::VideoMemory& video = pc::video();
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* planes = image.data() + HEADER_BYTES + row_bytes * row;
        std::uint8_t* out = &video.pixels[static_cast<std::size_t>(y + row) * video.width + x];
        for (int col = 0; col < width; ++col) {
            const std::size_t byte = static_cast<std::size_t>(col) / 8;
            const int bit = 7 - col % 8; // the leftmost pixel is the high bit
            std::uint8_t index = 0;
            for (int plane = 0; plane < PLANES; ++plane) {
                index |= ((planes[plane * strip + byte] >> bit) & 1) << plane;
            }
            out[col] = action == ACTION_XOR ? out[col] ^ index : index;
        }
    }
}
