// The maze file chooser: a framed list of the subdirectories and maze files of the
// current directory, paged, with moves into subdirectories and up to the parent.
#pragma once
#include <array>
#include <string>
#include <string_view>

constexpr int ENTRY_LIMIT = 50;
constexpr int ENTRY_WIDTH = 13; // an 8.3 name and a backslash

// One line of the list: what the screen shows and the name it stands for. A
// directory is shown with a backslash; "." and ".." show as ".\" and "..\".
struct Entry {
    std::string shown;
    std::string name; // the host's own name, empty for an unused entry
    bool directory = false;
};

struct EntryList {
    std::array<Entry, ENTRY_LIMIT> entries;
    int last = -1; // index of the last entry, -1 for an empty list
};

// A name in a form the list window can show: bytes a text screen cannot show safely
// (control codes, 127, multi-byte characters) become '?', and a name longer than
// width keeps its first characters, a '~' and its extension or last characters.
std::string shown_name(std::string_view name, int width = ENTRY_WIDTH);

// Runs the chooser from (top, column) with a page of rows entries. Returns the full
// path of the chosen file, or an empty string when the user cancelled. The current
// directory is the one the chooser started in when it returns.
std::string choose_file(int top, int column, std::string_view pattern, int rows);

// Subdirectories first, then the files matching the pattern; each part in order of
// name without regard to case, "." and ".." leading; at most ENTRY_LIMIT entries.
EntryList list_directory(std::string_view pattern);

// The paged selection; returns the chosen entry, an unused one on Esc. F1 shows the
// maze file help from the folder home (the current one when empty).
Entry pick_entry(int top, int column, const EntryList& list, int rows,
                 const std::string& home = {});

// The chooser window and the page of entries from first.
void draw_entry_page(int top, int column, int colour, int rows, const EntryList& list, int first);
