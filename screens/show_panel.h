// The status strip and the panel beside the maze of a shown run: who runs, how far it got,
// at what speed, and how it ended. Lines are drawn again only when they change.
#pragma once
#include <array>
#include <string>

namespace show {

constexpr int PANEL_LINES = 7;

class Panel {
  public:
    // Draws the strip of keys and an empty panel; the stroke fonts must be registered.
    Panel();
    // Line 0 is the heading (the mouse's name), underlined; the others follow below it.
    void set_line(int line, const std::string& text);
    void set_paused(bool paused);

  private:
    std::array<std::string, PANEL_LINES> lines_;
    bool paused_ = false;
};

// The speed that the key 1, 2 or 3 chooses (sim::SPEEDS); 0 for any other key.
int speed_of_key(int key);
// The name of a speed on the panel: "Slow", "Medium" or "Fast".
const char* speed_name(int speed);

// A short name for a mouse command: the file name of the program, or of the script an
// interpreter runs; at most 13 characters.
std::string mouse_label(const std::string& first_word, const std::string& second_word);

} // namespace show
