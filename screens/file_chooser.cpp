// The maze file chooser. Host names can be longer than the window and hold bytes the
// text screen cannot show, so every entry keeps its real name beside the shown one.
#include "screens/file_chooser.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/file_save.h"
#include "pc/dos.h"
#include "ui/context_help.h"
#include "ui/keyboard.h"
#include "ui/text_window.h"

namespace {

constexpr int ENTRY_COLOUR = 11;   // light cyan
constexpr int CURRENT_COLOUR = 10; // light green
constexpr int LONGEST_EXTENSION = 4;
// F1 shows the maze file help, in the window the file name field gives it: it covers
// the list's window whole.
constexpr std::string_view HELP_FILE = "GETFILE.HLP";

// Length of the UTF-8 sequence that starts at s[i], or 0 when it is not a valid one.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t n = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

// Each character the text screen shows as itself stays; any other byte, or a whole
// multi-byte character, becomes one '?'.
std::string safe_characters(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char ch = static_cast<unsigned char>(name[i]);
        if (ch >= 32 && ch < 127) {
            out += static_cast<char>(ch);
            ++i;
            continue;
        }
        out += '?';
        const std::size_t n = ch >= 0x80 ? utf8_length(name, i) : 0;
        i += n > 0 ? n : 1;
    }
    return out;
}

std::string lowered(std::string_view name) {
    std::string out(name);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// By name without regard to case; TEST.MAZ and test.maz side by side keep one order.
bool name_before(const std::string& a, const std::string& b) {
    const std::string la = lowered(a), lb = lowered(b);
    return la != lb ? la < lb : a < b;
}

// A name a DOS path cannot carry is left out: it could never be opened again.
bool listable(std::string_view name) {
    return !name.empty() && name.find('\\') == std::string_view::npos;
}

// The names of one pass: directories or ordinary files, neither hidden nor system.
std::vector<std::string> sorted_names(const std::vector<pc::dos::FoundEntry>& found,
                                      bool directories) {
    std::vector<std::string> names;
    for (const pc::dos::FoundEntry& entry : found) {
        const bool is_directory = (entry.attributes & pc::dos::ATTR_DIRECTORY) != 0;
        if (is_directory != directories || !listable(entry.name)) continue;
        if (entry.attributes & (pc::dos::ATTR_HIDDEN | pc::dos::ATTR_SYSTEM)) continue;
        if (base::is_save_temporary(entry.name)) continue; // left by a save cut short
        if (entry.name == "." || entry.name == "..") continue;
        names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end(), name_before);
    return names;
}

void add(EntryList& list, Entry entry) {
    if (list.last + 1 >= ENTRY_LIMIT) return;
    list.entries[++list.last] = std::move(entry);
}

// The help file lies with the other data files in the folder the chooser started in,
// whichever folder the list shows now.
void show_chooser_help(int top, int column, const std::string& home) {
    const std::string here = pc::dos::current_directory();
    const bool moved = !home.empty() && home != here && pc::dos::change_directory(home);
    show_help(HELP_FILE, top - 2, column - 3, top + 10, column + 37);
    if (moved) pc::dos::change_directory(here);
}

std::string joined_path(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

} // namespace

std::string shown_name(std::string_view name, int width) {
    const std::string safe = safe_characters(name);
    if (static_cast<int>(safe.size()) <= width) return safe;
    std::string tail;
    const std::size_t dot = safe.rfind('.');
    if (dot != std::string::npos && dot > 0 && safe.size() - dot <= LONGEST_EXTENSION)
        tail = safe.substr(dot);
    else
        tail = safe.substr(safe.size() - 3);
    const int head = std::max(width - 1 - static_cast<int>(tail.size()), 1);
    return safe.substr(0, head) + "~" + tail;
}

EntryList list_directory(std::string_view pattern) {
    EntryList list;
    const std::vector<pc::dos::FoundEntry> here =
        pc::dos::find_entries(".\\*.*", pc::dos::ATTR_DIRECTORY);
    // The directory itself and its parent lead, as a DOS search reports them.
    for (const std::string special : {".", ".."}) {
        const bool reported = std::any_of(here.begin(), here.end(),
                                          [&](const auto& entry) { return entry.name == special; });
        if (reported) add(list, {special + "\\", special, true});
    }
    for (const std::string& name : sorted_names(here, true))
        add(list, {shown_name(name, ENTRY_WIDTH - 1) + "\\", name, true});
    for (const std::string& name :
         sorted_names(pc::dos::find_entries(pattern, pc::dos::ATTR_NORMAL), false))
        add(list, {shown_name(name), name, false});
    return list;
}

void draw_entry_page(int top, int column, int colour, int rows, const EntryList& list, int first) {
    open_window(top - 1, column - 2, top + rows, column + 14, FRAME_DOUBLE, 1, 14, 0, "");
    for (int i = 0; i < rows && first + i < ENTRY_LIMIT; ++i)
        put_text(top + i, column, colour, list.entries[first + i].shown);
}

Entry pick_entry(int top, int column, const EntryList& list, int rows, const std::string& home) {
    const auto shown = [&](int index) -> const std::string& { return list.entries[index].shown; };
    int sel = 0, r = 0;
    draw_entry_page(top, column, ENTRY_COLOUR, rows, list, 0);
    for (;;) {
        if (r % rows == 0 && sel > 0) {
            r = 0;
            draw_entry_page(top, column, ENTRY_COLOUR, rows, list, sel);
        }
        put_text(top + r, column, CURRENT_COLOUR, shown(sel));
        const int key = read_list_key();
        if (key != KEY_ENTER) put_text(top + r, column, ENTRY_COLOUR, shown(sel));
        switch (key) {
        case KEY_ENTER:
            return list.entries[sel];
        case KEY_ESC:
            return {};
        case KEY_F1:
            show_chooser_help(top, column, home);
            break;
        case KEY_UP:
        case KEY_LEFT:
            if (sel == 0) {
                // An empty list has no last page: the selection stays on the first line.
                sel = std::max(list.last - list.last % rows, 0);
                r = 0;
                draw_entry_page(top, column, ENTRY_COLOUR, rows, list, sel);
            } else if (r > 0) {
                --sel;
                --r;
            } else {
                sel -= rows;
                r = 0;
                draw_entry_page(top, column, ENTRY_COLOUR, rows, list, sel);
            }
            break;
        default: // Down, Right
            // Past the last entry back to the first; an empty list never moves away.
            if (sel >= list.last) {
                sel = 0;
                r = 0;
                draw_entry_page(top, column, ENTRY_COLOUR, rows, list, 0);
            } else {
                ++sel;
                ++r;
            }
            break;
        }
    }
}

std::string choose_file(int top, int column, std::string_view pattern, int rows) {
    const std::string home = pc::dos::current_directory();
    std::string result;
    for (;;) {
        const Entry choice = pick_entry(top, column, list_directory(pattern), rows, home);
        if (choice.name.empty()) break;
        if (!choice.directory) {
            result = joined_path(pc::dos::current_directory(), choice.name);
            break;
        }
        // ".": the same list again; a directory that cannot be entered lists the same.
        if (choice.name != ".") pc::dos::change_directory(choice.name);
    }
    pc::dos::change_directory(home);
    return result;
}
