// The two sound effects, made of speaker tones.
#include "media/sound.h"

#include "pc/tones.h"

using pc::tone;

void falling_sweep() {
    for (int hz = 3000; hz > 1000; hz -= 100) tone(static_cast<std::int16_t>(hz), 100);
}

void alarm_beeps() {
    for (int i = 0; i < 9; ++i) {
        tone(440, 300);
        tone(1760, 300);
    }
}
