// Quorvan: the program's entry. The title screen, the data files, the empty maze, the main
// menu loop and the credits, then exit code 0.
#include "maze/maze.h"
#include "pc/machine.h"
#include "screens/current_maze.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "shell/title_screens.h"
#include "ui/graphics.h"

int main() {
    pc::power_on();
    set_keyboard_rate();
    clear_screen(CLEAR_SCREEN);
    print_banner();
    check_video_system();
    show_title_screen();
    check_data_files(); // the title picture stays on screen meanwhile
    remove_stale_save_temporaries();
    load_maze_data("newmaze.dat", current_maze, "Error : Can't open file NEWMAZE.DAT !!!");
    main_menu_loop();
    set_video_mode(MODE_STARTUP);
    show_credits_screen();
    set_video_mode(MODE_STARTUP);
    pc::power_off(0);
}
