// Headless: video memory is only looked at by snapshots, the clock is virtual (a delay
// jumps ahead at once, a key poll that finds nothing moves it on by 1 ms), and keys come
// from the script, one key at a time once the one before has been read.
#include "pc/host/headless.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_read.h"
#include "pc/cp437_font.h"
#include "pc/frame_render.h"
#include "pc/host/clock_setting.h"
#include "pc/host/key_feed.h"
#include "pc/key_script.h"
#include "pc/machine.h"
#include "pc/png.h"
#include "pc/video.h"

namespace pc::host {
namespace {

// Tones in memory only for a caller that asked: a long run makes millions.
bool keep_tones = false;
std::vector<std::string> tone_log;

std::string env_or(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The script of QUORVAN_KEYS, or of the file it names as "@FILE": the environment holds at
// most 128 KiB in one variable. "@" alone or followed by white space is the key '@'.
std::string key_script_setting() {
    std::string value = env_or("QUORVAN_KEYS", "");
    if (value.size() < 2 || value[0] != '@' || std::isspace(static_cast<unsigned char>(value[1])))
        return value;
    const std::string path = value.substr(1);
    constexpr std::size_t SCRIPT_LIMIT_BYTES = 64 << 20;
    base::ReadResult script = base::read_file(path, SCRIPT_LIMIT_BYTES);
    if (!script.ok()) {
        std::fprintf(stderr, "QUORVAN_KEYS: the key script %s: %s\n", path.c_str(),
                     base::describe(script.error, SCRIPT_LIMIT_BYTES).c_str());
        std::exit(2);
    }
    return std::move(script.bytes);
}

class Headless final : public Backend {
  public:
    explicit Headless(std::string_view script) {
        ParsedScript parsed = parse_key_script(script);
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "%s\n", parsed.error.c_str());
            std::exit(2);
        }
        // Snapshot paths are taken relative to the directory the machine started in.
        for (ScriptItem& item : parsed.items)
            if (!item.path.empty())
                item.path = std::filesystem::absolute(item.path).lexically_normal().string();
        script_ =
            KeyFeed(std::move(parsed.items), [this](const ScriptItem& item) { snapshot(item); });
        wall_base_ = clock_setting_or_now();
        const std::string tones_path = env_or("QUORVAN_TONES", "");
        if (!tones_path.empty()) {
            tones_ = std::fopen(tones_path.c_str(), "we"); // not inherited by child programs
            if (!tones_) std::fprintf(stderr, "headless: cannot write %s\n", tones_path.c_str());
        }
        vga_ = env_or("QUORVAN_VGA", "1") != "0";
        tone_log.clear();
    }

    VideoConfig video_config() override {
        if (!vga_) return {};
        return {ADAPTER_VGA, MONITOR_ANALOG};
    }
    void present(const VideoMemory&) override {}
    bool shows_frames() override { return false; }
    void hide() override {}

    ~Headless() override { shutdown(); }

    void pump(std::int32_t timeout_ms) override {
        script_.feed(now_);
        if (timeout_ms <= 0) {
            if (script_.finished() && now_ - script_.idle_since_ms() > IDLE_POLL_LIMIT_MS)
                out_of_keys();
            return;
        }
        // A blocking read: jump to the moment the next key is due. The tones so far are
        // in the file while the program waits.
        if (tones_) std::fflush(tones_);
        while (!script_.key_unread()) {
            if (script_.finished()) out_of_keys();
            now_ = std::max(now_, script_.due_ms());
            script_.feed(now_);
        }
    }

    std::int64_t now_ms() override { return now_; }
    void sleep_until(std::int64_t target_ms) override {
        if (target_ms > now_) now_ = target_ms;
    }

    void speaker(int frequency_hz) override {
        if (sounding_hz_ != 0) {
            record(tone_start_, std::to_string(sounding_hz_).c_str(), now_ - tone_start_);
        }
        sounding_hz_ = frequency_hz;
        tone_start_ = now_;
    }
    void bell() override { record(now_, "bell", 0); }

    std::int64_t wall_time() override { return wall_base_ + now_ / 1000; }
    void shutdown() override {
        if (tones_) std::fclose(tones_);
        tones_ = nullptr;
    }

  private:
    void snapshot(const ScriptItem& item) {
        const VideoMemory& memory = pc::video();
        if (item.kind == ScriptItem::Kind::screen) {
            const Frame frame = render_frame(memory, true);
            if (!write_png(item.path, frame.width, frame.height, frame.rgb))
                std::fprintf(stderr, "headless: cannot write %s\n", item.path.c_str());
            return;
        }
        std::string text;
        for (int row = 0; row < TEXT_ROWS; ++row) {
            for (int col = 0; col < TEXT_COLUMNS; ++col)
                append_utf8(text, cp437_unicode[memory.text[row * 160 + col * 2]]);
            text += '\n';
        }
        std::ofstream out(item.path, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) std::fprintf(stderr, "headless: cannot write %s\n", item.path.c_str());
    }

    void record(std::int64_t start_ms, const char* frequency, std::int64_t duration_ms) {
        char line[64];
        std::snprintf(line, sizeof line, "%lld %s %lld", static_cast<long long>(start_ms),
                      frequency, static_cast<long long>(duration_ms));
        if (tones_) std::fprintf(tones_, "%s\n", line);
        if (keep_tones) tone_log.emplace_back(line);
    }

    [[noreturn]] void out_of_keys() {
        std::fprintf(stderr, "headless: no more keys\n");
        pc::power_off(3);
    }

    KeyFeed script_;
    std::int64_t now_ = 0;
    std::int64_t wall_base_ = 0;
    std::FILE* tones_ = nullptr;
    bool vga_ = true;
    int sounding_hz_ = 0;
    std::int64_t tone_start_ = 0;
};

} // namespace

std::unique_ptr<Backend> make_headless_backend(std::string_view key_script) {
    return std::make_unique<Headless>(key_script);
}

std::unique_ptr<Backend> make_headless_backend() {
    return make_headless_backend(key_script_setting());
}

} // namespace pc::host

namespace pc {

void power_on_headless(std::string_view key_script) {
    power_on_with([key_script] { return host::make_headless_backend(key_script); });
}

void keep_headless_tones(bool keep) {
    host::keep_tones = keep;
    if (!keep) std::vector<std::string>().swap(host::tone_log);
}

const std::vector<std::string>& headless_tones() {
    return host::tone_log;
}

} // namespace pc
