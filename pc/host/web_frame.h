// The picture the browser's canvas shows, kept as RGBA bytes (the canvas's own layout) and
// brought up to date row by row: only the rows whose dots changed are converted again, and
// only those need to be uploaded.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "pc/frame_render.h"
#include "pc/video.h"

namespace pc::host {

// Dot rows [first, last) of the picture; empty when first == last.
struct RowSpan {
    int first = 0;
    int last = 0;
    bool empty() const { return first >= last; }
};

class RgbaFrame {
  public:
    RgbaFrame();

    // Shows this memory (text page or framebuffer) with the cursor on or off; returns the
    // rows that differ from what was shown before. A new size repaints every row.
    RowSpan show(const VideoMemory& memory, bool cursor_on);

    // The cursor's blink: renders its cell again. Returns the rows of that cell, or an
    // empty span when nothing changed.
    RowSpan blink(bool cursor_on);

    // Whether the picture shown is a text page with a visible cursor.
    bool cursor_blinks() const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint8_t* rgba() const { return rgba_.data(); }

  private:
    RowSpan show_text(const VideoMemory& memory, bool cursor_on, bool all);
    RowSpan show_graphics(const VideoMemory& memory, bool all);
    void resize(int width, int height);
    void copy_rows(int first, int last); // rgb_ rows to rgba_

    std::unique_ptr<VideoMemory> shown_;
    bool valid_ = false;
    bool cursor_on_ = true;
    int width_ = 0;
    int height_ = 0;
    Frame rgb_; // text mode: the page as the renderer draws it
    std::vector<std::uint8_t> rgba_;
};

} // namespace pc::host
