// The monitor window. The rows of video memory that changed since the last frame are
// rendered into the one frame buffer and uploaded into one streaming texture, which is
// drawn at 4:3: straight when the scale is a whole multiple on both axes, else through a
// texture at whole multiples smoothed down to the window, so that no dot row or column
// comes out thicker than its neighbours.
#include "pc/host/sdl/sdl_video.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pc/png.h"

namespace pc::host {
namespace {

constexpr int TEXTURE_WIDTH = TEXT_COLUMNS * 9; // 720: the widest frame
constexpr int TEXTURE_HEIGHT = MAX_HEIGHT;      // 480: the tallest

int ceil_div(int a, int b) {
    return (a + b - 1) / b;
}

// The largest whole multiple of 720 x 540 that fills no more than 90% of the desktop.
void initial_window_size(int& width, int& height) {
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
    if (window_width <= 0 || window_height <= 0 || frame_width <= 0 || frame_height <= 0) return r;
    const int base_width = frame_width, base_height = frame_width * 3 / 4;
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
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
        frame_texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              TEXTURE_WIDTH, TEXTURE_HEIGHT);
    }
    if (!frame_texture_) {
        std::fprintf(stderr, "quorvan: cannot draw in a window: %s\n", SDL_GetError());
        close();
        return;
    }
    SDL_SetTextureScaleMode(frame_texture_, SDL_ScaleModeNearest);
    SDL_RendererInfo info;
    const bool have_info = SDL_GetRendererInfo(renderer_, &info) == 0;
    target_textures_ = have_info && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    software_ = have_info && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlVideo::~SdlVideo() {
    close();
}

void SdlVideo::close() {
    if (look_texture_) SDL_DestroyTexture(look_texture_);
    look_texture_ = nullptr;
    if (sharp_texture_) SDL_DestroyTexture(sharp_texture_);
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    sharp_texture_ = frame_texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    shown_ = false;
}

void SdlVideo::present(const VideoMemory& memory, const ChangedRows& changed, std::int64_t now_ms) {
    if (!window_) return;
    const std::vector<FrameArea>& changes = live_.update(memory, changed, cursor_phase_on(now_ms));
    if (!changes.empty()) ++generation_;
    upload(changes);
    const Frame& frame = live_.frame();
    if (!shown_) {
        SDL_ShowWindow(window_);
        shown_ = true;
        draw();
    } else if (frame.width != drawn_width_ || frame.height != drawn_height_) {
        draw();
    } else {
        redraw(changes);
    }
}

void SdlVideo::hide() {
    if (!window_ || !shown_) return;
    SDL_HideWindow(window_);
    shown_ = false;
}

std::int32_t SdlVideo::blink(std::int64_t now_ms) {
    constexpr std::int32_t NEVER = 1 << 30;
    if (!shown_ || !live_.cursor_blinks()) return NEVER;
    const bool on = cursor_phase_on(now_ms);
    const FrameArea cell = live_.blink(on);
    if (cell.w > 0) blink_cell(cell, on);
    return static_cast<std::int32_t>(CURSOR_BLINK_MS - now_ms % CURSOR_BLINK_MS);
}

void SdlVideo::upload(const std::vector<FrameArea>& areas) {
    const Frame& frame = live_.frame();
    for (const FrameArea& a : areas) {
        const SDL_Rect rect{a.x, a.y, a.w, a.h};
        SDL_UpdateTexture(frame_texture_, &rect,
                          &frame.rgb[static_cast<std::size_t>(a.y) * frame.width + a.x],
                          frame.width * 4);
    }
}

// A blink changes only the cursor's cell, but a smoothed window is smoothed whole (see
// redraw). The window's pixels around the cell are kept from the first blink to each phase
// after a frame, and the blinks after that put them back.
void SdlVideo::blink_cell(const FrameArea& cell, bool on) {
    const std::vector<FrameArea> areas{cell};
    upload(areas);
    const Frame& frame = live_.frame();
    int out_width = 0, out_height = 0;
    SDL_GetRendererOutputSize(renderer_, &out_width, &out_height);
    const SDL_Rect target = display_rect(out_width, out_height, frame.width, frame.height);
    const bool exact = target.w % frame.width == 0 && target.h % frame.height == 0;
    if (exact || !software_ || !target_textures_ || !sharp_texture_) {
        redraw(areas);
        return;
    }
    BlinkLook& look = blink_looks_[on ? 1 : 0];
    if (look.generation != generation_) {
        redraw(areas);
        if (sent_.size() != 1) return;
        look.area = sent_[0];
        look.pixels.resize(static_cast<std::size_t>(look.area.w) * look.area.h);
        if (SDL_RenderReadPixels(renderer_, &look.area, SDL_PIXELFORMAT_RGB888, look.pixels.data(),
                                 look.area.w * 4) == 0)
            look.generation = generation_;
        return;
    }
    // The cell into the whole-multiple texture, for the smoothing of later frames; the
    // kept pixels into the window.
    const int kx = sharp_width_ / frame.width, ky = sharp_height_ / frame.height;
    const SDL_Rect source{cell.x, cell.y, cell.w, cell.h};
    const SDL_Rect sharp{cell.x * kx, cell.y * ky, cell.w * kx, cell.h * ky};
    if (!ensure_look_texture(look.area.w, look.area.h) ||
        SDL_SetRenderTarget(renderer_, sharp_texture_) != 0) {
        redraw(areas);
        return;
    }
    SDL_RenderCopy(renderer_, frame_texture_, &source, &sharp);
    SDL_SetRenderTarget(renderer_, nullptr);
    const SDL_Rect kept{0, 0, look.area.w, look.area.h};
    SDL_UpdateTexture(look_texture_, &kept, look.pixels.data(), look.area.w * 4);
    SDL_RenderCopy(renderer_, look_texture_, &kept, &look.area);
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, &look.area, 1) != 0) draw();
}

bool SdlVideo::ensure_look_texture(int width, int height) {
    if (look_texture_ && width <= look_width_ && height <= look_height_) return true;
    if (look_texture_) SDL_DestroyTexture(look_texture_);
    look_width_ = std::max(width, look_width_);
    look_height_ = std::max(height, look_height_);
    look_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STREAMING, look_width_, look_height_);
    return look_texture_ != nullptr;
}

bool SdlVideo::ensure_sharp_texture(const SDL_Rect& target) {
    const Frame& frame = live_.frame();
    const int width = frame.width * ceil_div(target.w, frame.width);
    const int height = frame.height * ceil_div(target.h, frame.height);
    if (sharp_texture_ && width == sharp_width_ && height == sharp_height_) return true;
    if (sharp_texture_) SDL_DestroyTexture(sharp_texture_);
    sharp_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       width, height);
    sharp_width_ = width;
    sharp_height_ = height;
    if (sharp_texture_) SDL_SetTextureScaleMode(sharp_texture_, SDL_ScaleModeLinear);
    return false;
}

// Draws parts of the frame again and sends only those parts of the window to the display.
// That needs a window surface that keeps its pixels between frames, as the software
// renderer's does; any other renderer draws the whole frame. At whole multiples each part
// is copied on its own. Smoothed, the parts are brought up to date in the whole-multiple
// texture and the window is smoothed from it whole, as a whole frame is: a part smoothed
// alone comes out a little different at its edges.
void SdlVideo::redraw(const std::vector<FrameArea>& areas) {
    if (areas.empty()) return;
    const Frame& frame = live_.frame();
    if (!software_ || !shown_ || (areas.size() == 1 && areas[0].h == frame.height)) {
        draw();
        return;
    }
    int out_width = 0, out_height = 0;
    SDL_GetRendererOutputSize(renderer_, &out_width, &out_height);
    const SDL_Rect target = display_rect(out_width, out_height, frame.width, frame.height);
    const bool exact = target.w % frame.width == 0 && target.h % frame.height == 0;
    if (!exact && !target_textures_) {
        draw();
        return;
    }
    sent_.clear();
    if (exact) {
        const int kx = target.w / frame.width, ky = target.h / frame.height;
        for (const FrameArea& a : areas) {
            const SDL_Rect source{a.x, a.y, a.w, a.h};
            const SDL_Rect place{target.x + a.x * kx, target.y + a.y * ky, a.w * kx, a.h * ky};
            SDL_RenderCopy(renderer_, frame_texture_, &source, &place);
            sent_.push_back(place);
        }
    } else {
        if (!ensure_sharp_texture(target) || !sharp_texture_ ||
            SDL_SetRenderTarget(renderer_, sharp_texture_) != 0) {
            draw();
            return;
        }
        const int kx = sharp_width_ / frame.width, ky = sharp_height_ / frame.height;
        for (const FrameArea& a : areas) {
            const SDL_Rect source{a.x, a.y, a.w, a.h};
            const SDL_Rect sharp{a.x * kx, a.y * ky, a.w * kx, a.h * ky};
            SDL_RenderCopy(renderer_, frame_texture_, &source, &sharp);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        // Each part's place in the window, two pixels more all round for the smoothing.
        const double sx = static_cast<double>(target.w) / frame.width;
        const double sy = static_cast<double>(target.h) / frame.height;
        for (const FrameArea& a : areas) {
            const SDL_Rect area{target.x + static_cast<int>(a.x * sx) - 2,
                                target.y + static_cast<int>(a.y * sy) - 2,
                                static_cast<int>(a.w * sx) + 5, static_cast<int>(a.h * sy) + 5};
            SDL_Rect clipped;
            if (SDL_IntersectRect(&area, &target, &clipped)) sent_.push_back(clipped);
        }
        SDL_RenderCopy(renderer_, sharp_texture_, nullptr, &target);
    }
    SDL_RenderFlush(renderer_);
    if (sent_.empty()) return;
    if (SDL_UpdateWindowSurfaceRects(window_, sent_.data(), static_cast<int>(sent_.size())) != 0)
        draw();
}

void SdlVideo::draw() {
    const Frame& frame = live_.frame();
    if (!shown_ || frame.width == 0) return;
    ++generation_;
    int out_width = 0, out_height = 0;
    SDL_GetRendererOutputSize(renderer_, &out_width, &out_height);
    const SDL_Rect target = display_rect(out_width, out_height, frame.width, frame.height);
    const SDL_Rect source{0, 0, frame.width, frame.height};
    const bool exact = target.w % frame.width == 0 && target.h % frame.height == 0;
    SDL_Texture* shown = frame_texture_;
    const SDL_Rect* shown_area = &source;
    if (!exact && target_textures_) {
        ensure_sharp_texture(target);
        if (sharp_texture_ && SDL_SetRenderTarget(renderer_, sharp_texture_) == 0) {
            SDL_RenderCopy(renderer_, frame_texture_, &source, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            shown = sharp_texture_;
            shown_area = nullptr;
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, shown, shown_area, &target);
    SDL_RenderPresent(renderer_);
    drawn_width_ = frame.width;
    drawn_height_ = frame.height;
}

void SdlVideo::window_event(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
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
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    draw();
}

std::string SdlVideo::screenshot(const std::filesystem::path& folder) {
    const Frame& frame = live_.frame();
    if (!shown_ || frame.width == 0) return "";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int n = 1; n <= 9999; ++n) {
        char name[24];
        std::snprintf(name, sizeof name, "quorvan-%04d.png", n);
        const std::filesystem::path path = folder / name;
        if (std::filesystem::exists(path, error)) continue;
        return write_png(path.string(), frame.width, frame.height, frame.rgb) ? path.string() : "";
    }
    return "";
}

} // namespace pc::host
