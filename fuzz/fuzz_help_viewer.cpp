// Topic files as the help viewer reads and shows them, scrolled with random keys. Every
// screen line fits the window, and the status line below it stays as it was.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "ui/graphics.h"

// The viewer's reader and its scrolling loop are taken from its source.
#include "shell/help_view.cpp"

namespace {

constexpr const char* KEYS[] = {"Up", "Down", "PgUp", "PgDn", "Home", "End", "Left", "a"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    std::string script;
    for (const char key : input.bytes(input.byte() % 32))
        script += std::string(KEYS[static_cast<std::uint8_t>(key) % 8]) + " ";
    const std::string path = fuzz::write_scratch(input.rest(), "TOPIC.HLP");

    pc::power_on_headless(script + "Esc");
    FUZZ_CHECK(set_video_mode(MODE_TEXT) != 0);
    pc::VideoMemory& video = pc::video();
    for (std::size_t at = 0; at < video.text.size(); ++at)
        video.text[at] = static_cast<std::uint8_t>(at * 11 + at / 160);
    const auto before = video.text;

    std::vector<std::string> lines;
    FUZZ_CHECK(read_topic(path, lines) == base::ReadError::none);
    for (const std::string& line : lines) FUZZ_CHECK(line.size() <= LINE_WIDTH);
    open_viewer_window("TOPIC.HLP");
    view(lines);
    // The status line on row 25 below the window.
    for (int at = 160 * 24; at < 160 * 25; ++at) FUZZ_CHECK(video.text[at] == before[at]);
    return 0;
}
