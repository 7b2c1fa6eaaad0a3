// Picture files as load_picture reads them, drawn by put_image at any position in both
// actions and both graphics modes. A picture never touches a pixel outside its own
// rectangle, and exclusive-or twice gives the screen back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "media/picture.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "ui/graphics.h"

namespace {

// The loader refuses files it could not address in 16 bits with a fatal stop.
constexpr std::size_t MAX_PICTURE_BYTES = 0xFFFF;

std::vector<std::uint8_t> screen() {
    const pc::VideoMemory& video = pc::video();
    return {video.pixels.begin(), video.pixels.begin() + video.width * video.height};
}

int header_word(const Picture& image, std::size_t at) {
    return static_cast<std::int16_t>(image[at] | image[at + 1] << 8);
}

// Whether the two screens agree outside the rectangle (x, y, width, height).
bool same_outside(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int x,
                  int y, int width, int height) {
    const int w = pc::video().width;
    for (int row = 0; row < pc::video().height; ++row) {
        const std::uint8_t* pa = a.data() + row * w;
        const std::uint8_t* pb = b.data() + row * w;
        if (row < y || row >= y + height || width <= 0) {
            if (std::memcmp(pa, pb, w) != 0) return false;
            continue;
        }
        const int left = std::clamp(x, 0, w), right = std::clamp(x + width, 0, w);
        if (std::memcmp(pa, pb, left) != 0) return false;
        if (std::memcmp(pa + right, pb + right, w - right) != 0) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool powered = (pc::power_on_headless(""), true);
    (void)powered;
    fuzz::Input input(data, size);
    const int mode = input.byte() & 1 ? MODE_TITLE : MODE_VGA;
    const int x = input.word();
    const int y = input.word();
    const std::string_view file = input.rest();
    if (file.size() > MAX_PICTURE_BYTES) return 0;

    FUZZ_CHECK(set_video_mode(mode) != 0);
    pc::VideoMemory& video = pc::video();
    for (int row = 0; row < video.height; ++row)
        std::memset(video.pixels.data() + row * video.width, row % 15 + 1, video.width);
    const std::vector<std::uint8_t> before = screen();

    const Picture image = load_picture(fuzz::write_scratch(file, "FUZZ.PIC"));
    FUZZ_CHECK(image.size() == file.size());
    put_image(x, y, image, ACTION_COPY);
    const std::vector<std::uint8_t> copied = screen();
    const int width = image.size() >= 4 ? header_word(image, 0) : 0;
    const int height = image.size() >= 4 ? header_word(image, 2) : 0;
    FUZZ_CHECK(same_outside(before, copied, x, y, width, height));

    put_image(x, y, image, ACTION_XOR);
    put_image(x, y, image, ACTION_XOR);
    FUZZ_CHECK(screen() == copied);
    return 0;
}
