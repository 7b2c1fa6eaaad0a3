// The DOS shell and the help topics. On this machine the interactive shell named by SHELL
// takes the place of the DOS command interpreter; it is run directly, not through another
// shell, so a shell that cannot be run is told apart from one that ran and failed.
#include "shell/child_programs.h"

#include <string>

#include "pc/child.h"
#include "pc/console.h"
#include "pc/dos.h"
#include "shell/help_view.h"
#include "shell/startup.h"
#include "ui/graphics.h"
#include "ui/keyboard.h"

namespace {

void press_any_key() {
    pc::console_write("Press any key to continue . . .");
    wait_key();
}

} // namespace

void shell_to_dos() {
    set_video_mode(MODE_STARTUP);
    const std::string saved_directory = pc::dos::current_directory();
    const std::optional<std::string> shell = pc::dos::get_environment("SHELL");
    if (!shell) {
        pc::console_write("Cannot find COMMAND.COM !!!\n\a");
        press_any_key();
    } else {
        pc::console_write("Type EXIT to return to Quorvan");
        if (pc::run_terminal_program(*shell) == -1) {
            pc::console_write("Cannot shell to DOS !!!\n\a");
            press_any_key();
        }
    }
    pc::dos::change_directory(saved_directory);
    check_data_files();
}

void show_help_topic(std::string_view topic_file) {
#ifdef __EMSCRIPTEN__
    // The browser build starts no processes: its viewer runs here, on the same screen.
    view_help_topic(topic_file);
#else
    pc::run_child_with_screen(pc::dos::host_path(HELP_VIEWER_PATH),
                              {std::string(HELP_VIEWER_NAME), std::string(topic_file)});
#endif
}
