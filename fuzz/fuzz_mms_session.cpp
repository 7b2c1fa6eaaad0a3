// A hosted mouse's output, any bytes: split into lines and answered. Replies are whole lines
// of the protocol's words, the mouse stays on the maze's half-step positions, and the cell
// texts stay within their ten printable characters.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "hosted/mms_lines.h"
#include "hosted/mms_session.h"

namespace {

// Random walls, or none; the boundary closed as a maze file is read, or left open.
Maze maze_of(fuzz::Input& input) {
    const std::uint8_t form = input.byte();
    Maze maze{};
    if (form & 1)
        for (std::uint8_t& cell : maze) cell = input.byte() & 0x0F;
    if (form & 2) repair_maze(maze);
    return maze;
}

bool known_reply(std::string_view reply) {
    if (reply == "true" || reply == "false" || reply == "ack" || reply == "crash") return true;
    if (reply.empty()) return false;
    for (char c : reply)
        if (!(c == '-' || c == '.' || c == ' ' || (c >= '0' && c <= '9'))) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    hosted::Session session(maze_of(input), 1000);
    hosted::LineAssembler lines;
    std::string replies;
    const std::string_view bytes = input.rest();
    const auto on_line = [&](std::string_view line) {
        const std::size_t before = replies.size();
        const hosted::LineResult result = session.handle(line, replies);
        FUZZ_CHECK(result.replied == (replies.size() != before));
        if (result.replied) {
            FUZZ_CHECK(replies.back() == '\n');
            const std::string_view reply(replies.data() + before, replies.size() - before - 1);
            FUZZ_CHECK(reply.find('\n') == std::string_view::npos);
            FUZZ_CHECK(known_reply(reply));
        }
        const hosted::Pose& pose = session.pose();
        FUZZ_CHECK(pose.sx > 0 && pose.sx < 32 && pose.sy > 0 && pose.sy < 32);
        FUZZ_CHECK((pose.sx % 2) + (pose.sy % 2) >= 1);
        FUZZ_CHECK(eighths(pose.heading) < 8);
        if (replies.size() > 4096) replies.clear();
        return true;
    };
    lines.feed(bytes.data(), bytes.size(), on_line);
    lines.take_partial();
    for (const hosted::CellText& text : session.display().text) {
        FUZZ_CHECK(text.length <= hosted::CELL_TEXT_MAX);
        for (char c : text.view()) FUZZ_CHECK(c >= 0x20 && c < 0x7F);
    }
    FUZZ_CHECK(session.motions() <= 1000);
    return 0;
}
