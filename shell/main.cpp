// Quorvan: the program's entry.
#include "maze/maze.h"
#include "pc/machine.h"
#include "shell/startup.h"
#include "ui/graphics.h"

int main() {
    pc::power_on();
    set_keyboard_rate();
    clear_screen(CLEAR_SCREEN);
    print_banner();
    check_video_system();
    check_data_files();
    load_maze_data("newmaze.dat", current_maze, "Error : Can't open file NEWMAZE.DAT !!!");
    pc::power_off(0);
}
