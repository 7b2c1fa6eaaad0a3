// The monitor window. Each frame is rendered from video memory into one streaming texture
// and drawn at 4:3: straight when the scale is a whole multiple on both axes, else through
// a texture at whole multiples smoothed down to the window, so that no dot row or column
// comes out thicker than its neighbours.
#include "pc/host/sdl_video.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pc/host/png.h"

namespace pc::host {
namespace {

constexpr int TEXTURE_WIDTH = TEXT_COLUMNS * 9; // 720: the widest frame
constexpr int TEXTURE_HEIGHT = MAX_HEIGHT;      // 480: the tallest

// Rounds up, for positive numbers: ceil_div(540, 400) is 939 / 400 = 2.
int ceil_div(int a, int b) {
    return (a + b - 1) / b;
}

// The largest whole multiple of 720 x 540 that fills no more than 90% of the desktop.
void initial_window_size(int& width, int& height) {
    // One is also the answer when the desktop's size is unknown or too small, so the window is
    // never less than 720 x 540 at first. A usable area of 2560 x 1440 allows 2304 x 1296, which
    // gives scale 2: 1440 x 1080.
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        while (TEXTURE_WIDTH * (scale + 1) <= usable.w * 9 / 10 &&
               540 * (scale + 1) <= usable.h * 9 / 10)
            ++scale;
    }
    width = TEXTURE_WIDTH * scale;
    height = 540 * scale;
}

} // namespace

SDL_Rect display_rect(int window_width, int window_height, int frame_width, int frame_height) {
    SDL_Rect r{0, 0, 0, 0};
    // An empty rectangle for a window or frame without size; the frame's width is a divisor below.
    if (window_width <= 0 || window_height <= 0 || frame_width <= 0 || frame_height <= 0) return r;
    // Only the frame's width sets the unit; its height is stretched to 4:3. A 720 x 400 frame has
    // the unit 720 x 540, so a 1920 x 1080 window shows it at 1440 x 1080 with 240 pixels free on
    // either side.
    const int base_width = frame_width, base_height = frame_width * 3 / 4;
    // Zero when the window is smaller than one unit; the branches below then fit the width or the
    // height. A 700 x 500 window is too wide for 4:3, so 720 x 400 is shown at 666 x 500.
    const int scale = std::min(window_width / base_width, window_height / base_height);
    if (scale >= 1) {
        r.w = base_width * scale;
        r.h = base_height * scale;
    } else if (window_width * 3 <= window_height * 4) {
        r.w = window_width;
        r.h = window_width * 3 / 4;
    } else {
        r.h = window_height;
        r.w = window_height * 4 / 3;
    }
    r.x = (window_width - r.w) / 2;
    r.y = (window_height - r.h) / 2;
    return r;
}

SdlVideo::SdlVideo() {
    int width = 0, height = 0;
    initial_window_size(width, height);
    window_ = SDL_CreateWindow("Quorvan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) return;
    SDL_SetWindowMinimumSize(window_, 320, 240);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    // A second try with SDL's software renderer, so that a machine without a usable accelerated
    // one still gets a picture.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        frame_texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              TEXTURE_WIDTH, TEXTURE_HEIGHT);
    }
    // Catches a missing renderer as well, since the texture is then never created. The message is
    // printed before close() because SDL calls may replace the error text. close() clears window_,
    // which is what makes ok() false.
    if (!frame_texture_) {
        std::fprintf(stderr, "quorvan: cannot draw in a window: %s\n", SDL_GetError());
        close();
        return;
    }
    // Nearest keeps dots hard-edged; any smoothing is left to the sharp texture.
    SDL_SetTextureScaleMode(frame_texture_, SDL_ScaleModeNearest);
    SDL_RendererInfo info;
    const bool have_info = SDL_GetRendererInfo(renderer_, &info) == 0;
    target_textures_ = have_info && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    software_ = have_info && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlVideo::~SdlVideo() {
    close();
}

// Textures go before their renderer and the renderer before its window, as SDL requires. Cleared
// pointers make a second call harmless, which happens when the constructor gave up and the
// destructor follows.
void SdlVideo::close() {
    if (sharp_texture_) SDL_DestroyTexture(sharp_texture_);
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    sharp_texture_ = frame_texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    shown_ = false;
}

void SdlVideo::present(const VideoMemory& memory, std::int64_t now_ms) {
    if (!window_) return;
    const bool text = memory.memory_mode == MODE_TEXT;
    cursor_blinks_ = text && memory.cursor.visible;
    cursor_on_ = cursor_phase_on(now_ms);
    // text_ is a copy because blink() runs between frames, when it has no video memory at hand.
    if (text) {
        // Keep what the cursor blink needs to draw the page again.
        if (!text_) text_ = std::make_unique<VideoMemory>();
        text_->memory_mode = MODE_TEXT;
        text_->text = memory.text;
        text_->palette = memory.palette;
        text_->cursor = memory.cursor;
    }
    frame_ = render_frame(memory, cursor_on_);
    // shown_ has to be set before drawing, as draw() does nothing for a hidden window.
    if (!shown_) {
        SDL_ShowWindow(window_);
        shown_ = true;
    }
    upload_and_draw();
}

void SdlVideo::hide() {
    if (!window_ || !shown_) return;
    SDL_HideWindow(window_);
    shown_ = false;
}

std::int32_t SdlVideo::blink(std::int64_t now_ms) {
    // Large enough to lose every comparison when the caller takes the shortest of several waits.
    constexpr std::int32_t NEVER = 1 << 30;
    if (!shown_ || !cursor_blinks_ || !text_) return NEVER;
    const bool on = cursor_phase_on(now_ms);
    if (on != cursor_on_) {
        cursor_on_ = on;
        // Changes the cell inside frame_ itself, so later redraws and screenshots show the same
        // cursor phase as the window.
        render_text_cell(*text_, on, text_->cursor.row, text_->cursor.column, frame_);
        draw_cell(text_->cursor.row, text_->cursor.column);
    }
    return static_cast<std::int32_t>(CURSOR_BLINK_MS - now_ms % CURSOR_BLINK_MS);
}

// The frame fills the top left corner of the texture, at 4 bytes a dot. The rest may hold remains
// of a larger earlier frame, so draws must name the frame's area as their source.
void SdlVideo::upload_and_draw() {
    const SDL_Rect area{0, 0, frame_.width, frame_.height};
    SDL_UpdateTexture(frame_texture_, &area, frame_.rgb.data(), frame_.width * 4);
    draw();
}

// The multiples are rounded up so that smoothing only ever shrinks the picture. For 720 x 400
// shown at 720 x 540 they are 1 and 2, a texture of 720 x 800. A new texture has no picture yet,
// hence false even on success; if it could not be created, sharp_texture_ is null and the next
// call tries again.
bool SdlVideo::ensure_sharp_texture(const SDL_Rect& target) {
    const int width = frame_.width * ceil_div(target.w, frame_.width);
    const int height = frame_.height * ceil_div(target.h, frame_.height);
    if (sharp_texture_ && width == sharp_width_ && height == sharp_height_) return true;
    if (sharp_texture_) SDL_DestroyTexture(sharp_texture_);
    sharp_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       width, height);
    sharp_width_ = width;
    sharp_height_ = height;
    if (sharp_texture_) SDL_SetTextureScaleMode(sharp_texture_, SDL_ScaleModeLinear);
    return false;
}

// The blink redraws only the cursor's cell and the window area around it. That needs a
// window surface that keeps its pixels between frames, as the software renderer's does;
// any other renderer draws the whole frame.
void SdlVideo::draw_cell(int row, int column) {
    const SDL_Rect cell{column * 9, row * 16, 9, 16};
    // The pointer is to the cell's first dot, but the pitch stays that of a whole frame row. In a
    // frame 720 wide, row 2, column 10 starts at dot 32 * 720 + 90 = 23130.
    SDL_UpdateTexture(frame_texture_, &cell,
                      &frame_.rgb[static_cast<std::size_t>(cell.y) * frame_.width + cell.x],
                      frame_.width * 4);
    if (!software_ || !shown_) {
        draw();
        return;
    }
    int out_width = 0, out_height = 0;
    SDL_GetRendererOutputSize(renderer_, &out_width, &out_height);
    const SDL_Rect target = display_rect(out_width, out_height, frame_.width, frame_.height);
    const bool exact = target.w % frame_.width == 0 && target.h % frame_.height == 0;
    SDL_Texture* shown = frame_texture_;
    const SDL_Rect source{0, 0, frame_.width, frame_.height};
    const SDL_Rect* shown_area = &source;
    if (!exact && target_textures_) {
        // A texture just made lacks everything outside this cell, so draw() has to fill it whole.
        if (!ensure_sharp_texture(target) || !sharp_texture_) {
            draw();
            return;
        }
        const int kx = sharp_width_ / frame_.width, ky = sharp_height_ / frame_.height;
        const SDL_Rect sharp_cell{cell.x * kx, cell.y * ky, cell.w * kx, cell.h * ky};
        if (SDL_SetRenderTarget(renderer_, sharp_texture_) != 0) {
            draw();
            return;
        }
        SDL_RenderCopy(renderer_, frame_texture_, &cell, &sharp_cell);
        // Back to the window before anything is shown; otherwise the copy below would go into the
        // texture it reads from.
        SDL_SetRenderTarget(renderer_, nullptr);
        shown = sharp_texture_;
        shown_area = nullptr;
    }
    // The cell's place in the window, two pixels more all round for the smoothing.
    const double sx = static_cast<double>(target.w) / frame_.width;
    const double sy = static_cast<double>(target.h) / frame_.height;
    // The casts cut fractions off, so the size grows by 5: two pixels each side and one for the
    // rounding. At 720 x 540 from 720 x 400, a cell at y 32 lies from 43.2 to 64.8, and the area
    // covers 41 to 67.
    SDL_Rect area{target.x + static_cast<int>(cell.x * sx) - 2,
                  target.y + static_cast<int>(cell.y * sy) - 2, static_cast<int>(cell.w * sx) + 5,
                  static_cast<int>(cell.h * sy) + 5};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&area, &target, &clipped)) return;
    SDL_RenderSetClipRect(renderer_, &clipped);
    // The whole picture is copied at its usual scale and only the clip limits it, so the smoothed
    // edges match the pixels left around them.
    SDL_RenderCopy(renderer_, shown, shown_area, &target);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlVideo::draw() {
    if (!shown_ || frame_.width == 0) return;
    int out_width = 0, out_height = 0;
    SDL_GetRendererOutputSize(renderer_, &out_width, &out_height);
    const SDL_Rect target = display_rect(out_width, out_height, frame_.width, frame_.height);
    const SDL_Rect source{0, 0, frame_.width, frame_.height};
    // A 640 x 480 frame at 1280 x 960 is exact; 720 x 400 at 1440 x 1080 is not, as 1080 / 400 is
    // no whole number.
    const bool exact = target.w % frame_.width == 0 && target.h % frame_.height == 0;
    SDL_Texture* shown = frame_texture_;
    const SDL_Rect* shown_area = &source;
    if (!exact && target_textures_) {
        ensure_sharp_texture(target);
        // If the texture is missing or cannot be drawn into, the frame goes to the window
        // directly, unsmoothed.
        if (sharp_texture_ && SDL_SetRenderTarget(renderer_, sharp_texture_) == 0) {
            SDL_RenderCopy(renderer_, frame_texture_, &source, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            shown = sharp_texture_;
            shown_area = nullptr;
        }
    }
    // Black for the borders that the 4:3 picture leaves free.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, shown, shown_area, &target);
    SDL_RenderPresent(renderer_);
}

void SdlVideo::window_event(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
        // The last frame is still in frame_texture_, so no video memory is needed.
        draw();
        break;
    default:
        break;
    }
}

void SdlVideo::toggle_full_screen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The mouse pointer is hidden for as long as the picture fills the screen.
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    draw();
}

// Saves the frame's own dots, not the window's pixels, so the file is 720 x 400 for such a frame
// whatever the window's size.
std::string SdlVideo::screenshot(const std::filesystem::path& folder) {
    if (!shown_ || frame_.width == 0) return "";
    // Taken by the filesystem calls in place of exceptions. A folder that could not be made shows
    // up later, as a failed write.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int n = 1; n <= 9999; ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "quorvan-%04d.png", n);
        const std::filesystem::path path = folder / name;
        if (std::filesystem::exists(path, error)) continue;
        // The first free number is the only one tried: a failed write returns "" and does not go
        // on to the next.
        return write_png(path.string(), frame_.width, frame_.height, frame_.rgb) ? path.string()
                                                                                 : "";
    }
    return "";
}

} // namespace pc::host
