// The VGA monitor as an SDL window: frames of video memory shown at 4:3, the text
// cursor blinking, full screen and screenshots.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pc/host/live_frame.h"
#include "pc/video.h"

namespace pc::host {

// Where a frame of frame_width x frame_height dots goes in a window. The picture is 4:3;
// its width is a whole multiple of the frame's where one fits (640 x 480 then scales
// exactly on both axes), otherwise the largest 4:3 area that fits. Centred.
SDL_Rect display_rect(int window_width, int window_height, int frame_width, int frame_height);

class SdlVideo {
  public:
    // Opens a hidden window; ok() is false when no display could be opened.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool ok() const { return window_ != nullptr; }
    bool shown() const { return shown_; }

    // Shows the memory (and the window, if hidden), drawing again what changed.
    void present(const VideoMemory& memory, const ChangedRows& changed, std::int64_t now_ms);
    void hide();

    // Redraws when the cursor's blink phase has changed; returns the milliseconds until
    // it changes next (a large number when nothing blinks).
    std::int32_t blink(std::int64_t now_ms);

    // Window events: size changes and exposure redraw the last frame.
    void window_event(const SDL_WindowEvent& event);

    void toggle_full_screen();

    // Writes the frame shown now as quorvan-NNNN.png in the folder (made if need be), with
    // the next number not taken; returns the path or "".
    std::string screenshot(const std::filesystem::path& folder);

    void close();

  private:
    void upload(const std::vector<FrameArea>& areas);
    void draw();
    void redraw(const std::vector<FrameArea>& areas);
    void blink_cell(const FrameArea& cell, bool on);
    bool ensure_look_texture(int width, int height);
    // Makes the whole-multiple texture for the target; false when it had to be made anew.
    bool ensure_sharp_texture(const SDL_Rect& target);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_texture_ = nullptr; // streaming, 720 x 480: every mode fits
    SDL_Texture* sharp_texture_ = nullptr; // the frame at whole multiples, then smoothed
    int sharp_width_ = 0, sharp_height_ = 0;
    bool target_textures_ = false;
    bool software_ = false; // the window surface keeps its pixels between frames
    bool shown_ = false;

    LiveFrame live_;      // the picture on the monitor now
    int drawn_width_ = 0; // the frame size the window was last drawn for
    int drawn_height_ = 0;
    std::vector<SDL_Rect> sent_; // window areas of a partial redraw

    // The window's pixels around the cursor's cell in each blink phase, as smoothed whole.
    struct BlinkLook {
        unsigned generation = 0; // of the window's picture they belong to
        SDL_Rect area{};
        std::vector<std::uint32_t> pixels;
    };
    BlinkLook blink_looks_[2]; // off, on
    unsigned generation_ = 1;  // counts the window's pictures, but for blinks
    SDL_Texture* look_texture_ = nullptr;
    int look_width_ = 0, look_height_ = 0;
};

} // namespace pc::host
