// Melody files as play_melody reads them, played once through or repeated until a key.
// Every note sounds at least 75 ms, and the player always comes back.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "media/sound.h"
#include "pc/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const int once = input.byte() & 1;
    const std::string path = fuzz::write_scratch(input.rest(), "FUZZ.MUS");
    // Played once, the key comes long after the last possible note, so the whole file is
    // read; repeated, a key after a virtual second ends it.
    pc::keep_headless_tones(true);
    pc::power_on_headless(once ? "wait:2000000000 Enter" : "wait:1000 Enter");
    play_melody(path, once);
    for (const std::string& line : pc::headless_tones()) {
        std::istringstream fields(line);
        std::string start, frequency;
        int duration_ms = 0;
        fields >> start >> frequency >> duration_ms;
        if (frequency != "bell") FUZZ_CHECK(duration_ms >= 75);
    }
    return 0;
}
