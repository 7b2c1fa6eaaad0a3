// The fatal stop: every unrecoverable error ends the program this way.
#include "ui/fatal.h"

#include "pc/console.h"
#include "pc/machine.h"
#include "ui/graphics.h"

void fatal_stop(std::string_view message) {
    set_video_mode(MODE_STARTUP);
    std::string line(message);
    line += "\a\n";
    pc::console_write(line);
    pc::power_off(1);
}

void fatal_cant_open(std::string_view name) {
    fatal_stop("Error : Can't open file " + std::string(name) + " !!!");
}
