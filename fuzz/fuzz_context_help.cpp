// Help texts as the context help viewer shows them, in each of the program's three
// windows. Whatever the text, the key closes the window and the screen under it and its
// shadow, and the background colour, are as before.
#include <array>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "ui/context_help.h"
#include "ui/graphics.h"

namespace {

struct Window {
    int top, left, bottom, right;
};

// The confirmation dialog's, the junction field's and the file-name field's.
constexpr std::array<Window, 3> WINDOWS = {{{10, 13, 18, 67}, {8, 33, 20, 73}, {8, 27, 20, 67}}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const Window w = WINDOWS[input.byte() % WINDOWS.size()];
    const std::string path = fuzz::write_scratch(input.rest(), "FUZZ.HLP");

    pc::power_on_headless("Enter");
    FUZZ_CHECK(set_video_mode(MODE_TEXT) != 0);
    pc::VideoMemory& video = pc::video();
    for (std::size_t at = 0; at < video.text.size(); ++at)
        video.text[at] = static_cast<std::uint8_t>(at * 13 + at / 160);
    set_background_color(3);
    const auto before = video.text;

    show_help(path, w.top, w.left, w.bottom, w.right);
    FUZZ_CHECK(video.text == before);
    FUZZ_CHECK(get_background_color() == 3);
    return 0;
}
