// Lines from a hosted mouse's output: split at '\n', every '\r' dropped, a partial line kept
// until its end arrives (and dropped if it never does), and no line longer than the limit kept
// in memory.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace hosted {

constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;

enum class Feed { more, stopped, too_long };

class LineAssembler {
  public:
    // Calls on_line(std::string_view) for every whole line in the bytes, until it returns
    // false (stopped). too_long: a line grew over the limit; nothing more is taken.
    template <class OnLine> Feed feed(const char* data, std::size_t size, OnLine&& on_line) {
        const char* end = data + size;
        while (data < end) {
            const char* newline = static_cast<const char*>(
                std::memchr(data, '\n', static_cast<std::size_t>(end - data)));
            const char* stop = newline ? newline : end;
            const auto piece = static_cast<std::size_t>(stop - data);
            if (partial_.empty() && newline && std::memchr(data, '\r', piece) == nullptr) {
                // The common case: a whole line in the bytes, taken where it lies.
                if (piece > MAX_LINE_BYTES) return Feed::too_long;
                if (!on_line(std::string_view(data, piece))) return Feed::stopped;
            } else {
                append_without_returns(data, stop);
                if (partial_.size() > MAX_LINE_BYTES) return Feed::too_long;
                if (newline) {
                    const bool go_on = on_line(std::string_view(partial_));
                    partial_.clear();
                    if (!go_on) return Feed::stopped;
                }
            }
            data = newline ? newline + 1 : end;
        }
        return Feed::more;
    }

    // At the end of the stream: a partial line is no line; it is handed back, not carried out.
    std::string take_partial() { return std::exchange(partial_, std::string()); }

    bool has_partial() const { return !partial_.empty(); }

  private:
    void append_without_returns(const char* from, const char* to) {
        while (from < to) {
            const char* ret = static_cast<const char*>(
                std::memchr(from, '\r', static_cast<std::size_t>(to - from)));
            const char* run_end = ret ? ret : to;
            partial_.append(from, run_end);
            from = ret ? ret + 1 : to;
        }
    }

    std::string partial_;
};

} // namespace hosted
