// The picture on the monitor, kept up to date from video memory row by row: only the rows
// that changed since the last frame are rendered again, and they are told to the caller,
// who uploads and shows only those.
#pragma once
#include <memory>
#include <vector>

#include "pc/host/backend.h"
#include "pc/frame_render.h"
#include "pc/video.h"

namespace pc::host {

// A rectangle of a frame, in dots.
struct FrameArea {
    int x = 0, y = 0, w = 0, h = 0;
};

class LiveFrame {
  public:
    // Renders the rows that changed since the last memory (all of them after a change of
    // mode, size or palette), and those the cursor left or entered, and returns the changed
    // parts of the frame: whole rows, in order, apart. Runs of rows a few apart are joined,
    // so that one upload covers them.
    const std::vector<FrameArea>& update(const VideoMemory& memory, const ChangedRows& changed,
                                         bool cursor_on);

    // Turns the blinking cursor of a text frame on or off. Returns the cursor's cell when
    // that changed the frame, else an empty area.
    FrameArea blink(bool cursor_on);

    // Whether the frame has a cursor that blinks.
    bool cursor_blinks() const;

    const Frame& frame() const { return frame_; }

  private:
    void changed_rows(int first_row, int rows);

    Frame frame_;
    std::unique_ptr<VideoMemory> last_; // the memory the frame shows, but for its pixels
    bool cursor_on_ = false;
    std::vector<FrameArea> changes_;
};

// Copies what changed from one memory into another that held the memory before.
void copy_changes(const VideoMemory& from, const ChangedRows& changed, VideoMemory& to);

// Adds later changes to earlier ones.
void add_changes(ChangedRows& earlier, const ChangedRows& later);

} // namespace pc::host
