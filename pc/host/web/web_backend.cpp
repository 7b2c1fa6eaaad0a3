// The web backend: the page's canvas is the monitor, WebAudio the speaker, the page's key
// events the keyboard. The program's thread is the browser's: every wait hands control
// back to the browser (ASYNCIFY) until its time comes or, in a key wait, a key arrives.
// web_library.js holds the page's side.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>

#include "pc/frame_render.h"
#include "pc/host/backend.h"
#include "pc/host/console_page.h"
#include "pc/host/key_feed.h"
#include "pc/host/live_frame.h"
#include "pc/host/physical_keys.h"
#include "pc/host/web/web_keys.h"
#include "pc/key_script.h"
#include "pc/keyboard.h"

extern "C" {
// The page's side (web_library.js).
void quorvan_web_wait(int timeout_ms, int wake_on_input);
void quorvan_web_frame(const std::uint8_t* rgba, int width, int height, int first_row,
                       int last_row);
void quorvan_web_speaker(int frequency_hz, double at_ms);
void quorvan_web_bell(double at_ms);
void quorvan_web_host_key(int which);
void quorvan_web_open_storage();
}

namespace pc::host {
namespace {

// Modifier bits as the page sends them.
constexpr int PAGE_SHIFT = 1, PAGE_CTRL = 2, PAGE_ALT = 4, PAGE_CAPS = 8, PAGE_NUM = 16,
              PAGE_META = 32;

KeyModifiers page_modifiers(int bits) {
    KeyModifiers m;
    m.shift = bits & PAGE_SHIFT;
    m.ctrl = bits & PAGE_CTRL;
    m.alt = bits & PAGE_ALT;
    m.caps_lock = bits & PAGE_CAPS;
    m.num_lock = bits & PAGE_NUM;
    return m;
}

void push(const DosKey& key) {
    for (int i = 0; i < key.count; ++i) pc::push_code(key.codes[i]);
}

class WebBackend;
WebBackend* active = nullptr;

class WebBackend final : public Backend {
  public:
    WebBackend() : start_ms_(emscripten_get_now()) {
        const char* script = std::getenv("QUORVAN_KEYS");
        if (script && *script) {
            ParsedScript parsed = parse_key_script(script);
            // Its snapshots are left out: the page has screenshots of its own.
            if (parsed.error.empty())
                script_ = KeyFeed(std::move(parsed.items), {});
            else
                std::fprintf(stderr, "%s\n", parsed.error.c_str());
        }
        active = this;
        show(console_.page(), ChangedRows{});
    }
    ~WebBackend() override {
        if (active == this) active = nullptr;
    }

    VideoConfig video_config() override { return {ADAPTER_VGA, MONITOR_ANALOG}; }

    void present(const VideoMemory& memory) override { present_changes(memory, ChangedRows{}); }
    void present_changes(const VideoMemory& memory, const ChangedRows& changed) override {
        // After the console the canvas needs the memory whole.
        show(memory, console_shown_ ? ChangedRows{} : changed);
        console_shown_ = false;
    }
    void hide() override {
        console_shown_ = true;
        show(console_.page(), ChangedRows{});
    }
    void console(std::string_view text) override {
        for (int bells = console_.write(text); bells > 0; --bells) bell();
        if (console_shown_) show(console_.page(), ChangedRows{});
    }

    // Waits go through wait_for_input and wait_until below; these only take keys.
    void pump(std::int32_t) override { take_keys(now_ms()); }
    void sleep_until(std::int64_t) override {}

    std::int64_t now_ms() override {
        return static_cast<std::int64_t>(emscripten_get_now() - start_ms_);
    }

    void speaker(int frequency_hz) override {
        quorvan_web_speaker(frequency_hz, static_cast<double>(now_ms()));
    }
    void bell() override { quorvan_web_bell(static_cast<double>(now_ms())); }

    std::int64_t wall_time() override { return static_cast<std::int64_t>(std::time(nullptr)); }

    void shutdown() override { speaker(0); }

    // A key wait: returns once a code is in the buffer or timeout_ms has passed.
    void wait_for_input(std::int32_t timeout_ms) {
        open_storage();
        const std::int64_t deadline = now_ms() + timeout_ms;
        for (;;) {
            const std::int64_t now = now_ms();
            take_keys(now);
            blink(now);
            if (!pc::key_buffer_empty() || now >= deadline) return;
            std::int64_t wait = std::min<std::int64_t>(deadline - now, typematic_.wait_ms(now));
            const std::int64_t script_wait = script_.wait_ms(now);
            if (script_wait >= 0) wait = std::min(wait, script_wait);
            quorvan_web_wait(static_cast<int>(std::min(wait, blink_wait(now))), 1);
        }
    }

    // A delay: keys typed meanwhile wait for the next key wait.
    void wait_until(std::int64_t target_ms) {
        open_storage();
        for (;;) {
            const std::int64_t now = now_ms();
            blink(now);
            if (now >= target_ms) return;
            quorvan_web_wait(static_cast<int>(std::min(target_ms - now, blink_wait(now))), 0);
        }
    }

    // A key going down or up on the page. Returns true when the key is the program's or
    // the host's (the page then keeps it from the browser).
    bool key_event(const char* code, int modifier_bits, bool down, bool repeat) {
        const PhysicalKey key = physical_key_named(code);
        const KeyModifiers modifiers = page_modifiers(modifier_bits);
        if (!down) {
            typematic_.release(key);
            return false;
        }
        const HostKey host = host_key(key, modifiers);
        if (host != HostKey::none) {
            if (!repeat) quorvan_web_host_key(static_cast<int>(host));
            return true;
        }
        if ((modifier_bits & PAGE_META) || browser_keeps(key, modifiers)) return false;
        const DosKey dos = dos_key(key, modifiers);
        if (dos.count == 0) return false;
        // The browser repeats held keys at its own rate; the typematic repeats them at the
        // program's.
        if (repeat || script_.playing()) return true;
        keys_.push_back(dos);
        held_modifiers_ = modifiers;
        typematic_.press(key, now_ms(), pc::typematic_delay_ms(), pc::typematic_rate());
        return true;
    }

    void focus_lost() { typematic_.release_all(); }

  private:
    void open_storage() {
        if (storage_open_) return;
        storage_open_ = true;
        quorvan_web_open_storage();
    }

    void take_keys(std::int64_t now) {
        script_.feed(now);
        for (const DosKey& key : keys_) push(key);
        keys_.clear();
        if (pc::key_buffer_empty()) {
            const PhysicalKey repeat = typematic_.due(now);
            if (repeat != PhysicalKey::unknown) push(dos_key(repeat, held_modifiers_));
        }
    }

    void show(const VideoMemory& memory, const ChangedRows& changed) {
        for (const FrameArea& area : frame_.update(memory, changed, cursor_phase_on(now_ms())))
            upload(area);
    }

    void blink(std::int64_t now) {
        const FrameArea cell = frame_.blink(cursor_phase_on(now));
        if (cell.h > 0) upload(cell);
    }

    std::int64_t blink_wait(std::int64_t now) const {
        if (!frame_.cursor_blinks()) return 1 << 30;
        return CURSOR_BLINK_MS - now % CURSOR_BLINK_MS;
    }

    // Whole rows of the picture, from the area's first to its last.
    void upload(const FrameArea& area) {
        const Frame& frame = frame_.frame();
        quorvan_web_frame(frame_.pixels(), frame.width, frame.height, area.y, area.y + area.h);
    }

    const double start_ms_;
    LiveFrame frame_{PixelFormat::rgba_bytes};
    ConsolePage console_;
    bool console_shown_ = true;
    bool storage_open_ = false;
    std::deque<DosKey> keys_;
    Typematic typematic_;
    KeyModifiers held_modifiers_;
    KeyFeed script_;
};

} // namespace

std::unique_ptr<Backend> make_web_backend() {
    return std::make_unique<WebBackend>();
}

void wait_for_input(std::int32_t timeout_ms) {
    if (active)
        active->wait_for_input(timeout_ms);
    else
        backend().pump(timeout_ms);
}

void wait_until_ms(std::int64_t target_ms) {
    if (active)
        active->wait_until(target_ms);
    else
        backend().sleep_until(target_ms);
}

} // namespace pc::host

extern "C" {

EMSCRIPTEN_KEEPALIVE int quorvan_web_key(const char* code, int modifier_bits, int down,
                                         int repeat) {
    using pc::host::active;
    return active && active->key_event(code, modifier_bits, down != 0, repeat != 0);
}

EMSCRIPTEN_KEEPALIVE void quorvan_web_focus_lost() {
    if (pc::host::active) pc::host::active->focus_lost();
}
}
