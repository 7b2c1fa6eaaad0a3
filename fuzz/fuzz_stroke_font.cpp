// Font files as register_fonts reads them, then text drawn with them at any position and
// in any selection the option parser lets through. Registering again must succeed.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "ui/graphics.h"

namespace {

constexpr std::string_view SYSTEM_OPTIONS[] = {"t'roman' h10 w10", "t'roman' h16 w10",
                                               "t'roman' h60 w20"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool powered = (pc::power_on_headless(""), true);
    (void)powered;
    fuzz::Input input(data, size);
    const int x = input.word();
    const int y = input.word();
    const std::uint8_t choice = input.byte();
    const std::string_view options = input.bytes(input.byte() % 32);
    const std::string_view text = input.bytes(input.byte() % 64);
    const std::string path = fuzz::write_scratch(input.rest(), "ROMAN.FON");

    FUZZ_CHECK(set_video_mode(choice & 1 ? MODE_TITLE : MODE_VGA) != 0);
    if (register_fonts(path) <= 0) return 0;
    // Either one of the program's own selections or whatever the options give.
    if (choice & 2) {
        set_font(options);
    } else {
        set_font(SYSTEM_OPTIONS[(choice >> 2) % 3]); // refused when the face is not roman
    }
    const int colour = (choice >> 4) | 1;
    set_color(colour);
    move_to(x, y);
    out_gtext(text);
    // Strokes are drawn, never combined: the cleared screen holds only the text colour.
    const pc::VideoMemory& video = pc::video();
    for (int at = 0; at < video.width * video.height; ++at)
        FUZZ_CHECK(video.pixels[at] == 0 || video.pixels[at] == colour);
    unregister_fonts();
    FUZZ_CHECK(register_fonts(path) > 0);
    unregister_fonts();
    return 0;
}
