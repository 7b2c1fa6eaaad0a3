// Directory listings as the maze file chooser makes them, over folders of odd names (control
// codes, bytes of no character set, long names, names with backslashes, lookalikes of
// "." and ".."), then paged through with random keys. Every entry fits its line, shows only
// characters the text screen draws as themselves and leads back to what it names; the
// window keeps to its place.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "pc/dos.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "screens/file_chooser.h"
#include "ui/graphics.h"

namespace fs = std::filesystem;

namespace {

constexpr int NAME_LIMIT = 80;
constexpr std::size_t NAME_MAX_BYTES = 255;
constexpr const char* KEYS[] = {"Up", "Down", "Left", "Right", "x"};

bool screen_safe(const std::string& shown) {
    for (const char c : shown)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
    return true;
}

bool ends_with_maz(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return tail == ".MAZ";
}

// Names from the input: chunks split at '/', each a flag byte (bit 0 a directory, bit 1
// the extension .MAZ added) and the name's bytes.
void make_folder(const fs::path& folder, std::string_view names) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    for (int made = 0; !names.empty() && made < NAME_LIMIT; ++made) {
        const std::size_t cut = names.find('/');
        std::string_view chunk = names.substr(0, cut);
        names.remove_prefix(cut == std::string_view::npos ? names.size() : cut + 1);
        if (chunk.empty()) continue;
        const std::uint8_t flags = static_cast<std::uint8_t>(chunk[0]);
        std::string name;
        for (const char c : chunk.substr(1))
            if (c != '\0') name += c;
        if (flags & 2) name += ".MAZ";
        if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX_BYTES) continue;
        if (flags & 1)
            fs::create_directory(folder / name, ignored);
        else
            std::ofstream(folder / name) << "x";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string home = pc::dos::current_directory();
    static const fs::path folder = fuzz::scratch_path("list");
    fuzz::Input input(data, size);
    const std::uint8_t head = input.byte();
    std::string script;
    for (const char key : input.bytes(head % 32))
        script += std::string(KEYS[static_cast<std::uint8_t>(key) % 5]) + " ";
    script += head & 0x80 ? "Enter" : "Esc";
    make_folder(folder, input.rest());

    FUZZ_CHECK(pc::dos::change_directory(folder.string()));
    const EntryList list = list_directory(".\\*.MAZ");
    FUZZ_CHECK(list.last < ENTRY_LIMIT);
    bool files_begun = false;
    for (int i = 0; i < ENTRY_LIMIT; ++i) {
        const Entry& entry = list.entries[i];
        if (i > list.last) {
            FUZZ_CHECK(entry.shown.empty() && entry.name.empty());
            continue;
        }
        FUZZ_CHECK(!entry.name.empty());
        FUZZ_CHECK(static_cast<int>(entry.shown.size()) <= ENTRY_WIDTH);
        FUZZ_CHECK(screen_safe(entry.shown));
        FUZZ_CHECK(entry.directory == entry.shown.ends_with('\\'));
        FUZZ_CHECK(!(entry.directory && files_begun)); // subdirectories first
        files_begun = files_begun || !entry.directory;
        if (!entry.directory) FUZZ_CHECK(ends_with_maz(entry.name));
        // What is listed can be reached again by its name: a file as itself, a folder by
        // going into it.
        if (!entry.directory) FUZZ_CHECK(pc::dos::host_path(entry.name) == entry.name);
        if (entry.directory && entry.name != "." && entry.name != "..") {
            FUZZ_CHECK(pc::dos::change_directory(entry.name));
            FUZZ_CHECK(pc::dos::change_directory(folder.string()));
        }
    }

    pc::power_on_headless(script);
    FUZZ_CHECK(set_video_mode(MODE_TEXT) != 0);
    pc::VideoMemory& video = pc::video();
    for (std::size_t at = 0; at < video.text.size(); ++at)
        video.text[at] = static_cast<std::uint8_t>(at * 7 + at / 160);
    const auto before = video.text;
    const Entry chosen = pick_entry(10, 30, list, 10);
    FUZZ_CHECK(chosen.name.empty() == !(head & 0x80) || list.last < 0);
    // The window (rows 9 to 20, columns 28 to 44) and its shadow; nothing else is touched.
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (row >= 9 && row <= 21 && column >= 28 && column <= 46) continue;
            const std::size_t at = 160 * (row - 1) + 2 * (column - 1);
            FUZZ_CHECK(video.text[at] == before[at] && video.text[at + 1] == before[at + 1]);
        }
    }
    FUZZ_CHECK(pc::dos::change_directory(home));
    return 0;
}
