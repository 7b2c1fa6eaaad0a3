// Start-up checks: the banner, the video system and every data file the program reads.
#include "shell/startup.h"

#include <string>

#include "base/file_save.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/tones.h"
#include "ui/fatal.h"
#include "ui/graphics.h"

// Writes start-up progress to the console and checks what the program needs before it goes on. The
// video check ends in power_off(1) when the adapter or monitor code differs, while each file check
// goes through require_file, which calls fatal_stop for an absent path. The functions share no
// state.
void set_keyboard_rate() {
    // Repeat delay 250 ms, 30 characters per second.
    pc::set_typematic(250, 30);
}

void print_banner() {
    pc::console_write("Quorvan\n");
    pc::console_write("A micromouse contest simulator for the 16 x 16 classic maze\n\n");
    pc::console_write("Please wait while loading\n\n");
}

void check_video_system() {
    pc::console_write("Checking Video System\n");
    const VideoConfiguration config = get_video_configuration();
    // Both codes must match; if just one differs, both "NOT Detected" lines are still written.
    if (config.adapter == 8 && config.monitor == 24) {
        pc::console_write("Video Graphics Array (VGA) Adaptor Detected\n");
        pc::console_write("Analog Monitor Detected\n");
        // Holds the two messages on screen for four seconds before start-up continues.
        pc::delay_ms(4000);
        return;
    }
    pc::console_write("Video Graphics Array (VGA) Adaptor NOT Detected\n");
    pc::console_write("Analog Monitor NOT Detected\n");
    pc::power_off(1);
}

void require_file(std::string_view path) {
    if (!pc::dos::exists(path)) fatal_stop("Error : Can't find file " + std::string(path) + " !!!");
}

// The order of the loops decides which of several absent files is reported.
void check_data_files() {
    // The program's own executable stands at entry 2.
    static constexpr std::string_view fixed_head[] = {
        ".\\MAZ",    ".\\QUORVAN", "ROMAN.FON",  "HEAD.PIC",  "WORD.PIC",  "NAME1.PIC", "NAME2.PIC",
        "HLINE.PIC", "VLINE.PIC",  "CURSOR.PIC", "HWALL.PIC", "VWALL.PIC", "GOAL.MUS",  "BLUE.MUS"};
    static constexpr std::string_view fixed_tail[] = {
        "NEWMAZE.DAT", "GENMAZE.DAT", "GENERAL.HLP",  "INTRO.HLP",  "MAZE.HLP",
        "MOUSE.HLP",   "RULES.HLP",   "GETYESNO.HLP", "GETJUN.HLP", "GETFILE.HLP"};
    for (std::string_view path : fixed_head) require_file(path);
    // Twelve names, mouse0.pic to mouse330.pic, matching those load_mouse_pictures builds from 30
    // * k.
    for (int degrees = 0; degrees <= 330; degrees += 30)
        require_file("mouse" + std::to_string(degrees) + ".pic");
    for (int d = 0; d <= 15; ++d) require_file("grid" + std::to_string(d) + ".grd");
    for (std::string_view path : fixed_tail) require_file(path);
}

void remove_stale_save_temporaries() {
    // A Save killed midway leaves its hidden temporary in the library; one that nothing has
    // changed for a minute no Save is writing any more.
    constexpr int STALE_SECONDS = 60;
    base::remove_stale_temporaries(pc::dos::host_path(".\\MAZ"), ".MAZ", STALE_SECONDS);
}
