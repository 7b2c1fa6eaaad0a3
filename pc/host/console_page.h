// The terminal drawn by a backend that shows it itself (the browser's page, a window with
// no terminal behind it): what the program writes to standard output while the screen is
// in its start-up mode (the banner, "Press any key to continue . . .") shown as a console
// shows it, character by character, light grey on black with a blinking cursor.
#pragma once
#include <string_view>

#include "pc/video.h"

namespace pc::host {

class ConsolePage {
  public:
    ConsolePage();

    // Writes text at the cursor: newline starts the next line (scrolling at the bottom),
    // carriage return goes to the line's start, backspace one column back, a tab to the
    // next multiple of 8. Returns the number of bells (character 7) in text.
    int write(std::string_view text);

    // The console as a text page, for the frame renderer.
    const VideoMemory& page() const { return page_; }

  private:
    void new_line();

    VideoMemory page_;
};

} // namespace pc::host
