// New, Load, Save and Delete Maze.
#include "screens/maze_commands.h"

#include <array>
#include <string>

#include "maze/maze.h"
#include "pc/dos.h"
#include "screens/current_maze.h"
#include "screens/file_chooser.h"
#include "screens/maze_display.h"
#include "ui/confirm.h"
#include "ui/graphics.h"
#include "ui/input_field.h"
#include "ui/keyboard.h"
#include "ui/text_window.h"

namespace {

// Up and down arrows of the PC character set, then the keys of the chooser.
constexpr std::string_view CHOOSER_STATUS =
    "\x18 \x19 - Change Option  [Enter] - Select  [Esc] - Cancel  [F1] - Help";
constexpr std::string_view SAVE_STATUS = "  [Enter] - Ok  [Esc] - Cancel  [F1] - Help";
constexpr std::string_view MAZE_FOLDER = ".\\MAZ\\";

// The file name in the path, the part after the last separator, as the window shows it.
std::string maze_name(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    return shown_name(cut == std::string::npos ? path : path.substr(cut + 1));
}

void show_until_key(std::string_view name) {
    draw_maze(name);
    show_continue_prompt();
    wait_key();
}

// The file name box; an empty result when the user pressed Esc.
std::string ask_file_name() {
    open_window(13, 18, 15, 62, FRAME_DOUBLE, 4, 14, 15, "");
    put_text(14, 21, 15, "Enter filename for maze : ");
    display_cursor(1);
    put_text(14, 55, 15, ".MAZ");
    std::array<char, 13> name{};
    const char* typed = edit_file_name(14, 47, 8, name, "GETFILE.HLP");
    return typed ? std::string(typed) : std::string();
}

} // namespace

void new_maze() {
    load_maze_data("newmaze.dat", current_maze, "Error : Can't open file NEWMAZE.DAT !!!");
    show_until_key("");
}

int load_maze() {
    status_line(1, 15, CHOOSER_STATUS);
    const std::string path = choose_file(CHOOSER_TOP, CHOOSER_COLUMN, MAZE_PATTERN, CHOOSER_ROWS);
    if (path.empty()) return 0;
    read_maze_file(path);
    show_until_key(maze_name(path));
    return 1;
}

void save_maze() {
    status_line(1, 15, SAVE_STATUS);
    for (;;) {
        const std::string typed = ask_file_name();
        if (typed.empty()) return;
        display_cursor(0);
        const std::string name = typed + ".MAZ";
        const std::string path = std::string(MAZE_FOLDER) + name;
        if (pc::dos::exists(path)) {
            // A file the user protected is kept, as if the overwrite had been declined.
            if (pc::dos::is_read_only(path)) {
                ring_bell();
                continue;
            }
            if (!confirm("Overwrite Existing Maze File", 5)) continue;
            display_cursor(0);
        }
        // Written beside the old file and renamed over it; a failure is a fatal stop that
        // leaves the old file whole.
        if (write_maze_file(path, name)) return;
        ring_bell(); // protected while the question was open
    }
}

void delete_maze() {
    status_line(1, 15, CHOOSER_STATUS);
    const std::string path = choose_file(CHOOSER_TOP, CHOOSER_COLUMN, MAZE_PATTERN, CHOOSER_ROWS);
    if (path.empty()) return;
    if (!confirm("Delete File", 5)) return;
    display_cursor(0);
    // Only a file the user may write is removed, never a directory; the outcome is not
    // reported.
    pc::dos::delete_file(path);
}
