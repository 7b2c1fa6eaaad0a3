// help: shows a help topic file in a window over the text screen it finds, scrolled with
// the arrow keys, PgUp, PgDn, Home and End, until Esc. Started by Quorvan on its own screen
// with the topic file as argument 1; on its own it opens a text screen of its own.
#include <cstdio>

#include "pc/machine.h"
#include "pc/video.h"
#include "shell/help_view.h"
#include "ui/graphics.h"

int main(int argc, char** argv) {
    pc::power_on();
    if (pc::current_mode() != MODE_TEXT && !set_video_mode(MODE_TEXT)) {
        std::fprintf(stderr, "help: no text screen\n");
        pc::power_off(1);
    }
    view_help_topic(argc > 1 ? argv[1] : "");
    pc::power_off(0);
}
