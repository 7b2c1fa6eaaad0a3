// The picture on the monitor, kept up to date from video memory row by row: only the rows
// that changed since the last frame are rendered again, and they are told to the caller,
// who uploads and shows only those. The window takes the dots as 32-bit words, the
// browser's canvas as RGBA bytes.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "pc/frame_render.h"
#include "pc/host/backend.h"
#include "pc/video.h"

namespace pc::host {

// A rectangle of a frame, in dots.
struct FrameArea {
    int x = 0, y = 0, w = 0, h = 0;
};

// How the frame's dots are laid out for the backend, 4 bytes each, row after row.
enum class PixelFormat {
    xrgb_words, // a native 32-bit word 0x00RRGGBB (SDL_PIXELFORMAT_RGB888), as Frame holds it
    rgba_bytes, // the bytes R, G, B, 255 (a canvas's ImageData)
};

class LiveFrame {
  public:
    explicit LiveFrame(PixelFormat format = PixelFormat::xrgb_words) : format_(format) {}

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

    // The frame as RGB words (0x00RRGGBB), whatever the format.
    const Frame& frame() const { return frame_; }

    // The frame's dots in the format; frame().width * 4 bytes a row.
    const std::uint8_t* pixels() const;

  private:
    void changed_rows(int first_row, int rows);
    void convert(const FrameArea& area); // into rgba_

    PixelFormat format_;
    Frame frame_;
    std::vector<std::uint8_t> rgba_;    // the frame as RGBA bytes, in that format only
    std::unique_ptr<VideoMemory> last_; // the memory the frame shows, but for its pixels
    bool cursor_on_ = false;
    std::vector<FrameArea> changes_;
};

// Copies what changed from one memory into another that held the memory before.
void copy_changes(const VideoMemory& from, const ChangedRows& changed, VideoMemory& to);

// Adds later changes to earlier ones.
void add_changes(ChangedRows& earlier, const ChangedRows& later);

} // namespace pc::host
