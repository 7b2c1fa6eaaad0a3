// Melody files: entries of a note token and a duration in milliseconds, any white space
// between and after them ("A2<tab>250<newline>" is the usual line).
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "media/sound.h"
#include "pc/dos.h"
#include "pc/tones.h"
#include "ui/fatal.h"
#include "ui/keyboard.h"

namespace {

// Octave 3, C to B.
constexpr std::array<float, 7> OCTAVE_3_HZ = {523.25f, 587.33f, 659.26f, 698.46f,
                                              783.99f, 880.0f,  987.77f};
constexpr std::array<float, 6> OCTAVE_FACTOR = {0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr std::size_t TOKEN_CHARS = 3;
// A hundred thousand notes; the melodies that come with the program are a few hundred bytes.
constexpr std::size_t MAX_MELODY_BYTES = 1 << 20;

enum class Scan { end_of_file, entry, no_duration };

struct Entry {
    std::string token;
    std::int16_t duration_ms = 0;
};

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// The melody's text, read one character at a time as from a file.
struct Reader {
    std::string_view text;
    std::size_t at = 0;

    int peek() const { return at < text.size() ? static_cast<unsigned char>(text[at]) : EOF; }
    int get() {
        const int c = peek();
        if (c != EOF) ++at;
        return c;
    }
};

// The next character that is not white space (or EOF), left unread.
int skip_space(Reader& in) {
    while (is_space(in.peek())) in.get();
    return in.peek();
}

// One entry: a run of non-space characters (its first three kept), then an unsigned
// decimal number as 16 bits, then white space. A number that is missing leaves what
// stands there for the next entry.
Scan scan_entry(Reader& in, Entry& entry) {
    if (skip_space(in) == EOF) return Scan::end_of_file;
    entry.token.clear();
    for (int c = in.peek(); c != EOF && !is_space(c); c = in.peek()) {
        if (entry.token.size() < TOKEN_CHARS) entry.token += static_cast<char>(c);
        in.get();
    }

    int c = skip_space(in);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        in.get();
        c = in.peek();
    }
    if (!is_digit(c)) return Scan::no_duration;
    std::uint32_t value = 0; // wraps like the 16-bit field it ends up in
    for (; is_digit(in.peek()); in.get())
        value = value * 10 + static_cast<std::uint32_t>(in.peek() - '0');
    if (negative) value = 0u - value;
    entry.duration_ms = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    skip_space(in);
    return Scan::entry;
}

} // namespace

int note_frequency(std::string_view token) {
    if (token.empty() || token[0] < 'A' || token[0] > 'G') return 0; // a rest
    // A B C D E F G -> C-based index 5 6 0 1 2 3 4.
    const int letter = (token[0] - 'A' + 5) % 7;
    int octave = 3;
    if (token.size() >= 2 && token[1] >= '0' && token[1] <= '5') octave = token[1] - '0';
    const float hz = OCTAVE_3_HZ[letter] * OCTAVE_FACTOR[octave];
    return static_cast<int>(hz);
}

void play_melody(std::string_view path, int once) {
    // Read whole, so that the player never waits on the file; anything but a regular file
    // of at most MAX_MELODY_BYTES cannot be opened.
    const base::ReadResult file = pc::dos::read_file(path, MAX_MELODY_BYTES);
    if (!file.ok()) fatal_cant_open(path);
    Reader in{file.bytes};
    Entry entry;
    for (;;) {
        const Scan scan = scan_entry(in, entry);
        if (scan == Scan::end_of_file) {
            if (once == 1) break;
            in.at = 0; // back to the start; the poll below keeps an empty melody from spinning
        } else if (scan == Scan::entry) {
            pc::tone(static_cast<std::int16_t>(note_frequency(entry.token)), entry.duration_ms);
        }
        // The key is only looked at between entries, so the note in hand finishes.
        if (key_waiting()) break;
    }
    if (once != 1) wait_key();
}
