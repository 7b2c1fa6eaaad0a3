// Every item of the four menus reached on the whole program, once by the arrow keys and
// Enter and once by its hot key, each showing the first screen of its own command.
#include <gtest/gtest.h>

#include <functional>

#include "session.h"

namespace {

using session::FINISH;
using session::START;

constexpr const char* SAMPLE_MAZE = "CLASSIC.MAZ";
// The panel and title checks compare a single pixel with exactly this value, so any other shade
// counts as absent.
constexpr std::uint32_t RED = 0xAA0000;

// One menu item with the keys that record its first screen and the check that reads the record.
// The probe is played twice in the same run, so it has to bring the program back to the bar and
// leave the sample maze in place.
struct Item {
    int menu; // 1..4 on the bar
    int number;
    // Keys after the item is picked: they take the snapshot "NAME.txt" or "NAME.png" and
    // leave the command; NAME stands for the snapshot's name.
    std::string probe;
    // Called only after the run has ended, with the snapshot's name without its extension.
    std::function<void(const session::Run&, const std::string& name)> check;
};

// Replaces every NAME, so "NAME-ask.txt" becomes "1-6a-ask.txt" for the name "1-6a". The search
// restarts at the front each time, so a name that itself contained NAME would never let the loop
// end.
std::string with_name(std::string keys, const std::string& name) {
    for (std::size_t at; (at = keys.find("NAME")) != std::string::npos;) keys.replace(at, 4, name);
    return keys;
}

// Coordinates count from 0, row by row. A picture of another size gives 0xFFFFFFFF, which is no
// 24-bit colour: a comparison for equality with RED then fails, but one for inequality passes, so
// the New Maze check also looks at the width.
std::uint32_t pixel(const shot::Image& image, int x, int y) {
    return image.width == 640 && image.height == 480 ? image.rgb[y * 640 + x] : 0xFFFFFFFF;
}

// Reads as many cells as the text is long, so blanks at the end of the expected text are compared
// too.
void expect_text(const session::Run& r, const std::string& file, int row, int column,
                 const std::u32string& text) {
    EXPECT_EQ(r.text(file, row, column, static_cast<int>(text.size())), text) << file;
}

void expect_chooser(const session::Run& r, const std::string& file) {
    expect_text(r, file, 9, 28, U"╔═══════════════╗");
    // The blank after the entry matters: a longer name that begins with the same two characters
    // would fail here.
    expect_text(r, file, 10, 30, U".\\ ");
    expect_text(r, file, 25, 3, U"↑ ↓ - Change Option  [Enter] - Select  [Esc] - Cancel");
}

// The pick argument holds the keys that choose the sample maze in the file chooser; it goes into
// the probes of Load Maze, Delete Maze and the first item of menu 2.
std::vector<Item> items(const std::string& pick) {
    // The viewer frames the screen above the status line and is titled with the topic.
    const auto topic = [](std::u32string title) {
        // The title is captured by value because the returned check is stored in an Item and runs
        // long after this call is over.
        return [title](const session::Run& r, const std::string& name) {
            std::u32string row(80, U' ');
            row.front() = row.back() = U'║';
            // The title is centred between the borders with an odd blank on the left: "Maze
            // Specifications" has 19 characters, so it starts at index 31, with 30 blanks before
            // it and 29 after.
            row.replace(1 + (79 - title.size()) / 2, title.size(), title);
            expect_text(r, name + ".txt", 2, 1, row);
            std::u32string top(80, U'═');
            top.front() = U'╔';
            top.back() = U'╗';
            expect_text(r, name + ".txt", 1, 1, top);
            expect_text(r, name + ".txt", 24, 1, U"╚═");
            expect_text(r, name + ".txt", 24, 78, U"══╝");
            expect_text(r, name + ".txt", 25, 3, U"↑ ↓ PgUp PgDn - Scroll Text  [Esc] - Cancel");
        };
    };
    return {
        {1, 1, " screen:NAME.png x",
         [](const session::Run& r, const std::string& name) {
             const shot::Image image = r.screen(name + ".png");
             EXPECT_EQ(image.width, 640) << name;            // the maze in graphics
             // These are the points where Load Maze and the editor must show red, so this check
             // tells the New Maze screen from both.
             EXPECT_NE(pixel(image, 470, 100), RED) << name; // with no name panel
             EXPECT_NE(pixel(image, 179, 9), RED) << name;   // and no editor title
         }},
        {1, 2, " cells:NAME.txt Esc",
         [](const session::Run& r, const std::string& name) {
             expect_text(r, name + ".txt", 14, 21, U"Enter the number of junctions : ");
         }},
        {1, 3, " screen:NAME.png Esc n",
         [](const session::Run& r, const std::string& name) {
             // The n in the probe refuses the offer to save that follows Esc; without it the
             // question would swallow the next item's keys.
             EXPECT_EQ(pixel(r.screen(name + ".png"), 179, 9), RED) << name; // "Maze Editor"
         }},
        {1, 4, " cells:NAME.txt" + pick + " Enter screen:NAME.png x",
         [](const session::Run& r, const std::string& name) {
             expect_chooser(r, name + ".txt");
             EXPECT_EQ(pixel(r.screen(name + ".png"), 470, 100), RED) << name; // its name
         }},
        {1, 5, " cells:NAME.txt Esc",
         [](const session::Run& r, const std::string& name) {
             expect_text(r, name + ".txt", 14, 21, U"Enter filename for maze : ");
         }},
        {1, 6, " cells:NAME.txt" + pick + " Enter cells:NAME-ask.txt n",
         [](const session::Run& r, const std::string& name) {
             expect_chooser(r, name + ".txt");
             // The probe answers n, so the file is still there when the hot key pass picks it
             // again.
             expect_text(r, name + "-ask.txt", 13, 35, U"Delete File");
         }},
        {2, 1, " cells:NAME.txt" + pick + " Enter x screen:NAME.png Esc",
         [](const session::Run& r, const std::string& name) {
             expect_chooser(r, name + ".txt");
             EXPECT_EQ(pixel(r.screen(name + ".png"), 470, 210), RED) << name; // phase panel
         }},
        {2, 2, " cells:NAME.txt Esc",
         [](const session::Run& r, const std::string& name) {
             expect_text(r, name + ".txt", 12, 53, U"├────────────────┐");
             expect_text(r, name + ".txt", 13, 55, U"1 Slow Speed");
         }},
        {3, 1, "",
         [](const session::Run& r, const std::string&) {
             // The shell item has no snapshot and needs no keys to leave it; its evidence is the
             // message in the output of the whole run.
             EXPECT_NE(r.out.find("Type EXIT to return to Quorvan"), std::string::npos);
         }},
        {3, 2, " cells:NAME.txt n",
         [](const session::Run& r, const std::string& name) {
             // Answering n keeps the program running for the keys that follow.
             expect_text(r, name + ".txt", 13, 35, U"Exit Program");
         }},
        {4, 1, " cells:NAME.txt Esc", topic(U"How to Use")},
        {4, 2, " cells:NAME.txt Esc", topic(U"Introduction")},
        {4, 3, " cells:NAME.txt Esc", topic(U"Maze Specifications")},
        {4, 4, " cells:NAME.txt Esc", topic(U"Micromouse Specifications")},
        {4, 5, " cells:NAME.txt Esc", topic(U"Official Contest Rules")},
        {4, 6, " cells:NAME.txt x",
         [](const session::Run& r, const std::string& name) {
             expect_text(r, name + ".txt", 11, 30, U"Current Date and Time");
         }},
        {4, 7, " cells:NAME.txt x",
         [](const session::Run& r, const std::string& name) {
             expect_text(r, name + ".txt", 4, 36, U"QUORVAN");
         }},
    };
}

// All items of a menu share one run, each played by arrows (suffix a) and then by hot key (suffix
// h). Every round counts from heading 1 and entry 1, so it relies on the bar being back there.
// Menu 3, item 2 gives "Right Right Enter Down Enter" and then "Right Right Enter 2".
TEST(MenuItems, EveryItemByArrowsAndByHotKey) {
    for (int menu = 1; menu <= 4; ++menu) {
        const session::Folder f = session::folder_with(
            std::filesystem::path(test::run_dir()) / "MAZ" / SAMPLE_MAZE, SAMPLE_MAZE);
        std::string open;
        for (int k = 1; k < menu; ++k) open += " Right";
        open += " Enter";
        std::string keys = START;
        // Built anew for each menu, since the probes contain the pick keys of this menu's own
        // folder.
        const std::vector<Item> all = items(f.pick);
        for (const Item& item : all) {
            if (item.menu != menu) continue;
            const std::string name = std::to_string(menu) + "-" + std::to_string(item.number);
            std::string arrows;
            for (int k = 1; k < item.number; ++k) arrows += " Down";
            keys += open + arrows + " Enter" + with_name(item.probe, name + "a");
            keys += open + " " + std::to_string(item.number) + with_name(item.probe, name + "h");
        }
        // A shell that ends at once stands for the user's shell.
        const session::Run r = session::run(keys + " " + FINISH, {"SHELL=/bin/true"}, f.dir);
        ASSERT_EQ(r.exit_code, 0) << "menu " << menu << ": " << r.err;
        // The same filter and the same names as in the loop that built the keys, so each check
        // finds the snapshots of its own item.
        for (const Item& item : all) {
            if (item.menu != menu) continue;
            const std::string name = std::to_string(menu) + "-" + std::to_string(item.number);
            item.check(r, name + "a");
            item.check(r, name + "h");
        }
    }
}

} // namespace
