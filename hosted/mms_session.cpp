// The protocol's commands and replies.
#include "hosted/mms_session.h"

#include <algorithm>
#include <charconv>

namespace hosted {
namespace {

// Several protocol words can share one value, told apart by the table's `turn`. A new value needs
// a look at four places: the name table, is_display, the argument check in handle and the switch
// that carries the command out.
enum class Command {
    maze_width,
    maze_height,
    wall_query, // the eight wall queries; `turn` holds the heading relative to the mouse's
    move_forward,
    move_forward_half,
    turn, // `turn` holds the eighths
    set_wall,
    clear_wall,
    set_color,
    clear_color,
    clear_all_color,
    set_text,
    clear_text,
    clear_all_text,
    was_reset,
    ack_reset,
    get_stat,
    goal_cells,
};

// `turn` counts 45-degree steps, positive to the right: turnLeft is -2, turnRight45 is 1. It is
// read for wall queries and turns and is 0 elsewhere.
struct CommandName {
    std::string_view name;
    Command command;
    int turn;
};

// The array size has to follow the list. Too many entries do not compile, but too few leave
// entries with empty names at the end, which compile silently.
constexpr std::array<CommandName, 30> COMMANDS = {{
    {"mazeWidth", Command::maze_width, 0},
    {"mazeHeight", Command::maze_height, 0},
    {"wallFront", Command::wall_query, 0},
    {"wallBack", Command::wall_query, 4},
    {"wallLeft", Command::wall_query, -2},
    {"wallRight", Command::wall_query, 2},
    {"wallFrontLeft", Command::wall_query, -1},
    {"wallFrontRight", Command::wall_query, 1},
    {"wallBackLeft", Command::wall_query, -3},
    {"wallBackRight", Command::wall_query, 3},
    {"moveForward", Command::move_forward, 0},
    {"moveForwardHalf", Command::move_forward_half, 0},
    {"turnLeft", Command::turn, -2},
    {"turnLeft90", Command::turn, -2},
    {"turnRight", Command::turn, 2},
    {"turnRight90", Command::turn, 2},
    {"turnLeft45", Command::turn, -1},
    {"turnRight45", Command::turn, 1},
    {"setWall", Command::set_wall, 0},
    {"clearWall", Command::clear_wall, 0},
    {"setColor", Command::set_color, 0},
    {"clearColor", Command::clear_color, 0},
    {"clearAllColor", Command::clear_all_color, 0},
    {"setText", Command::set_text, 0},
    {"clearText", Command::clear_text, 0},
    {"clearAllText", Command::clear_all_text, 0},
    {"wasReset", Command::was_reset, 0},
    {"ackReset", Command::ack_reset, 0},
    {"getStat", Command::get_stat, 0},
    {"goalCells", Command::goal_cells, 0},
}};

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid, and null means the word is no command.
const CommandName* find_command(std::string_view word) {
    for (const CommandName& entry : COMMANDS)
        if (entry.name.size() == word.size() && entry.name == word) return &entry;
    return nullptr;
}

// The words of a line, split on spaces; empty words skipped. Only the first few are kept;
// `count` counts them all, and `text` is the line after the space that ends the third word
// (setText's text, exactly as sent).
struct Words {
    // Room for the command and three arguments, as in "setWall 3 4 n". Further words show only in
    // `count`, which is how handle notices one argument too many.
    static constexpr int KEPT = 4;
    std::array<std::string_view, KEPT> word;
    int count = 0;
    std::string_view text;
};

// The views point into `line`, so the result must not outlive it. For "setText 3 4  hi" the kept
// words are "setText", "3", "4" and "hi", while `text` is " hi": one space ends the third word and
// the second belongs to the text.
Words split_words(std::string_view line) {
    Words out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        if (i == line.size()) break;
        const std::size_t end = line.find(' ', i);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        if (out.count < Words::KEPT) out.word[out.count] = line.substr(i, stop - i);
        // `count` is raised only below, so 2 here means that the third word has just been found.
        // If the line ends with that word, `text` stays empty.
        if (out.count == 2 && stop < line.size()) out.text = line.substr(stop + 1);
        ++out.count;
        i = stop;
    }
    return out;
}

// A whole number in the 32-bit range, with one optional sign; nothing else in the word.
bool parse_number(std::string_view word, std::int64_t& value) {
    const bool plus = !word.empty() && word[0] == '+';
    if (plus) word.remove_prefix(1);
    // from_chars takes a minus but no plus, so the plus is removed above. Without this test "+-5"
    // would then pass as -5.
    if (word.empty() || (plus && word[0] == '-')) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Parsing in 64 bits and checking the range afterwards refuses 3000000000, although it fits
    // the variable. The end check refuses trailing characters, as in "5x". On a refusal `value`
    // may already have been overwritten.
    return error == std::errc() && end == word.data() + word.size() && value >= -2147483648LL &&
           value <= 2147483647LL;
}

// The count of a move or a wall query: white space other than a space at its edges ignored,
// and anything that is no whole number in the 32-bit range taken as 0.
bool parse_count(std::string_view word, std::int64_t& value) {
    constexpr std::string_view EDGE = "\t\v\f";
    const std::size_t first = word.find_first_not_of(EDGE);
    // A word made up of edge characters alone becomes empty, which parse_number refuses, so it
    // counts as 0 too.
    word = first == std::string_view::npos
               ? std::string_view()
               : word.substr(first, word.find_last_not_of(EDGE) - first + 1);
    if (parse_number(word, value)) return true;
    // Needed because parse_number can leave an out-of-range number behind when it fails.
    value = 0;
    return false;
}

// The display commands: they never reply, so no mouse waits after one.
bool is_display(Command command) {
    switch (command) {
    case Command::set_wall:
    case Command::clear_wall:
    case Command::set_color:
    case Command::clear_color:
    case Command::clear_all_color:
    case Command::set_text:
    case Command::clear_text:
    case Command::clear_all_text:
        return true;
    // A new command counts as a replying one until it is listed above, and handle then reports it
    // as unanswered whenever it gives no reply.
    default:
        return false;
    }
}

// A cell given as two words, inside the grid or not.
bool parse_cell(const Grid& grid, std::string_view x_word, std::string_view y_word, bool& inside,
                Cell& cell) {
    // False means that a word is no number. A well-formed cell outside the grid returns true with
    // `inside` false and START_CELL as a mere filler, so callers must test `inside` before using
    // `cell`. The range is checked in 64 bits before the casts to int.
    std::int64_t x = 0, y = 0;
    if (!parse_number(x_word, x) || !parse_number(y_word, y)) return false;
    inside = x >= 0 && x < grid.width && y >= 0 && y < grid.height;
    cell = inside ? grid.cell_at(static_cast<int>(x), static_cast<int>(y)) : START_CELL;
    return true;
}

// Exactly one lower-case letter is accepted; otherwise `side` is left as it was.
bool parse_side(std::string_view word, std::uint8_t& side) {
    if (word.size() != 1) return false;
    switch (word[0]) {
    case 'n':
        side = WALL_NORTH;
        return true;
    case 'e':
        side = WALL_EAST;
        return true;
    case 's':
        side = WALL_SOUTH;
        return true;
    case 'w':
        side = WALL_WEST;
        return true;
    default:
        return false;
    }
}

// The wall bit on the neighbour's side, and the neighbour, if it is inside the grid.
bool across(const Grid& grid, Cell cell, std::uint8_t side, Cell& other, std::uint8_t& other_side) {
    // `side` must be a single wall bit, since anything but north, east or south is handled as
    // west. The north wall of (2, 3) is the south wall of (2, 4). At the edge of the grid the
    // result is false and `other` is not written.
    const int x = grid.cell_x(cell), y = grid.cell_y(cell);
    int nx = x, ny = y;
    switch (side) {
    case WALL_NORTH:
        ++ny, other_side = WALL_SOUTH;
        break;
    case WALL_EAST:
        ++nx, other_side = WALL_WEST;
        break;
    case WALL_SOUTH:
        --ny, other_side = WALL_NORTH;
        break;
    default:
        --nx, other_side = WALL_EAST;
        break;
    }
    if (!grid.contains(nx, ny)) return false;
    other = grid.cell_at(nx, ny);
    return true;
}

// Replies are appended, so one buffer can gather the answers to several lines, and even an empty
// text adds its newline.
void reply(std::string& replies, std::string_view text) {
    replies.append(text);
    replies.push_back('\n');
}

// COUNT_AS_ZERO goes into `note`, because the command is still carried out; the other three go
// into `ignored`, for commands that are not.
constexpr const char* NO_ARGUMENT = "takes no argument";
constexpr const char* ONE_ARGUMENT = "takes at most one argument";
constexpr const char* COUNT_AS_ZERO = "count not a whole number in the 32-bit range, taken as 0";
constexpr const char* BAD_ARGUMENTS = "wrong arguments";

} // namespace

bool is_colour_letter(char letter) {
    return std::string_view("kbacgorwyBCAGORVY").find(letter) != std::string_view::npos;
}

// The cell the mouse begins in counts as visited before any motion. A goal_at_ of 0 means the goal
// was reached without one, and a negative value that it has not been reached yet.
Session::Session(const Maze& walls, std::int64_t max_motions)
    : walls_(walls), max_motions_(max_motions), goal_(walls.goal().cells()),
      display_(walls.grid()) {
    passed_.set(cell_of(walls_.grid(), pose_));
    if (in_goal(START_CELL)) goal_at_ = 0; // a goal region that holds the start
}

bool Session::in_goal(Cell cell) const {
    return walls_.is_goal(cell);
}

// Counts distinct cells: driving through one again adds nothing, and ackReset does not empty the
// set.
int Session::cells_visited() const {
    return static_cast<int>(passed_.count());
}

void Session::set_text(Cell cell, std::string_view text) {
    CellText& shown = display_.text[cell];
    // New text replaces the old from the first character. Characters past the new length may be
    // left over, and view() leaves them out.
    shown.length = 0;
    std::size_t i = 0;
    while (i < text.size() && shown.length < CELL_TEXT_MAX) {
        const auto c = static_cast<unsigned char>(text[i++]);
        shown.chars[shown.length++] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
        // A UTF-8 sequence is one character: its continuation bytes go with its first.
        const int continuations = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The bytes 'a', 0xC3, 0xA9, 'b' give "a?b". Checking each byte for the continuation
        // pattern keeps a cut-off sequence from swallowing the ordinary character after it.
        for (int k = 0; k < continuations && i < text.size() &&
                        (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
             ++k)
            ++i;
    }
}

// Runs after pose_ has changed, for turns and for moves that got nowhere as well. The counter is
// raised before goal_at_ is set, so the first motion has number 1, and later visits to the goal
// leave goal_at_ alone.
void Session::finish_motion(Motion& motion) {
    motion.to = pose_;
    ++motions_;
    const Cell cell = cell_of(walls_.grid(), pose_);
    const bool goal = in_goal(cell);
    if (goal && goal_at_ < 0) goal_at_ = motions_;
    end_motion(stats_, goal, cell == START_CELL);
}

// Carries out one line in stages: split and look up the command, check the arguments of the simple
// commands, apply the motion limit, then act. Each early return leaves the session unchanged and
// adds no reply.
LineResult Session::handle(std::string_view line, std::string& replies) {
    LineResult out;
    const Words words = split_words(line);
    if (words.count == 0) return out;
    out.command = words.word[0];
    const CommandName* entry = find_command(words.word[0]);
    if (!entry) {
        out.ignored = "unknown command";
        out.unanswered = true;
        return out;
    }
    const int arguments = words.count - 1;
    const std::string_view first = arguments >= 1 ? words.word[1] : std::string_view();

    // The replying commands: an unexpected argument means no reply at all.
    std::int64_t n = 1;
    switch (entry->command) {
    case Command::maze_width:
    case Command::maze_height:
    case Command::turn:
    case Command::was_reset:
    case Command::ack_reset:
    case Command::goal_cells:
    case Command::clear_all_color:
    case Command::clear_all_text:
        if (arguments > 0) {
            out.ignored = NO_ARGUMENT;
            // The two clear-all commands share this check but never reply, so a refused one must
            // not be marked as unanswered.
            out.unanswered = !is_display(entry->command);
            return out;
        }
        break;
    case Command::wall_query:
    case Command::move_forward:
    case Command::move_forward_half:
        if (arguments > 1) {
            out.ignored = ONE_ARGUMENT;
            out.unanswered = true;
            return out;
        }
        // Without an argument n stays 1. A bad count does not stop the command: "moveForward x"
        // becomes a move of 0, which drive reports as a crash, and a wall query with 0 looks at
        // the present position only.
        if (arguments == 1 && !parse_count(first, n)) out.note = COUNT_AS_ZERO;
        break;
    default:
        break;
    }

    const bool motion = entry->command == Command::turn ||
                        entry->command == Command::move_forward ||
                        entry->command == Command::move_forward_half;
    // Turns and moves use up the same allowance. The check comes before any change of pose, and a
    // refused motion is marked neither ignored nor unanswered.
    if (motion && motions_ >= max_motions_) {
        out.motion_refused = true;
        return out;
    }

    const std::size_t replies_before = replies.size();
    switch (entry->command) {
    case Command::maze_width:
        reply(replies, std::to_string(walls_.width()));
        break;
    case Command::maze_height:
        reply(replies, std::to_string(walls_.height()));
        break;
    case Command::wall_query:
        // n is in half-steps here: "wallFront 3" tests the present position and the next two along
        // the heading.
        reply(replies,
              wall_within(walls_, pose_, turned(pose_.heading, entry->turn), n) ? "true" : "false");
        break;
    case Command::move_forward:
    case Command::move_forward_half: {
        // moveForward counts cells and moveForwardHalf half-steps, so "moveForward 3" asks for 6.
        // The count is within 32 bits, so doubling it in 64 bits cannot overflow.
        const std::int64_t asked = entry->command == Command::move_forward ? 2 * n : n;
        out.motion.kind = Motion::Kind::move;
        // The starting pose and from_start must be taken before drive, which moves pose_ in place.
        out.motion.from = pose_;
        const bool from_start = cell_of(walls_.grid(), pose_) == START_CELL;
        const Drive driven = drive(walls_, pose_, asked, &passed_);
        out.motion.driven = driven.driven;
        out.motion.crashed = driven.crashed;
        // The statistics get the distance asked for, not the distance driven, and a move blocked
        // at once is not passed to count_move.
        if (driven.driven > 0) count_move(stats_, static_cast<double>(asked), from_start);
        finish_motion(out.motion);
        // Must follow finish_motion, so that motions_ is already this motion's number. Only the
        // first crash is kept, with the pose where the mouse stopped.
        if (driven.crashed && crashes_++ == 0) first_crash_ = Crash{motions_, pose_};
        reply(replies, driven.crashed ? "crash" : "ack");
        break;
    }
    case Command::turn:
        out.motion.kind = Motion::Kind::turn;
        out.motion.from = pose_;
        out.motion.eighths = entry->turn;
        pose_.heading = turned(pose_.heading, entry->turn);
        count_turn(stats_);
        finish_motion(out.motion);
        reply(replies, "ack");
        break;
    case Command::set_wall:
    case Command::clear_wall: {
        bool inside = false;
        Cell cell = 0;
        std::uint8_t side = 0;
        if (arguments != 3 ||
            !parse_cell(walls_.grid(), words.word[1], words.word[2], inside, cell) ||
            !parse_side(words.word[3], side)) {
            out.ignored = BAD_ARGUMENTS;
            break;
        }
        // A cell outside the grid is no error: nothing is drawn, `ignored` stays unset and the
        // generation does not grow.
        if (!inside) break;
        Cell other = 0;
        std::uint8_t other_side = 0;
        const bool has_other = across(walls_.grid(), cell, side, other, other_side);
        if (entry->command == Command::set_wall) {
            // Only the mouse's belief changes. Wall queries and moves go by walls_, so a wall
            // drawn here never blocks the mouse. The neighbour's bit is kept in step, so both
            // cells agree on the wall between them.
            display_.believed[cell] |= side;
            if (has_other) display_.believed[other] |= other_side;
        } else {
            display_.believed[cell] &= static_cast<std::uint8_t>(~side);
            if (has_other) display_.believed[other] &= static_cast<std::uint8_t>(~other_side);
        }
        ++display_.generation;
        break;
    }
    case Command::set_color: {
        bool inside = false;
        Cell cell = 0;
        if (arguments != 3 ||
            !parse_cell(walls_.grid(), words.word[1], words.word[2], inside, cell) ||
            words.word[3].size() != 1 || !is_colour_letter(words.word[3][0])) {
            out.ignored = BAD_ARGUMENTS;
            break;
        }
        if (!inside) break;
        display_.colour[cell] = words.word[3][0];
        ++display_.generation;
        break;
    }
    case Command::clear_color:
    case Command::clear_text: {
        bool inside = false;
        Cell cell = 0;
        if (arguments != 2 ||
            !parse_cell(walls_.grid(), words.word[1], words.word[2], inside, cell)) {
            out.ignored = BAD_ARGUMENTS;
            break;
        }
        if (!inside) break;
        if (entry->command == Command::clear_color)
            display_.colour[cell] = 0;
        else
            display_.text[cell].length = 0;
        ++display_.generation;
        break;
    }
    case Command::clear_all_color:
        std::fill(display_.colour.begin(), display_.colour.end(), 0);
        ++display_.generation;
        break;
    case Command::clear_all_text:
        for (CellText& text : display_.text) text.length = 0;
        ++display_.generation;
        break;
    case Command::set_text: {
        bool inside = false;
        Cell cell = 0;
        // At least two arguments rather than an exact number, because the text may hold spaces or
        // be missing. "setText 1 2" leaves the cell with empty text.
        if (arguments < 2 ||
            !parse_cell(walls_.grid(), words.word[1], words.word[2], inside, cell)) {
            out.ignored = BAD_ARGUMENTS;
            break;
        }
        if (!inside) break;
        set_text(cell, words.text);
        ++display_.generation;
        break;
    }
    case Command::was_reset:
        // Asking does not clear the flag; it stays set until ackReset.
        reply(replies, reset_pressed_ ? "true" : "false");
        break;
    case Command::ack_reset:
        // Back to the centre of the start cell, facing north. The motion count, crashes and
        // visited cells carry on, and the reset itself does not count as a motion.
        pose_ = Pose{};
        out.reset = true;
        reset_pressed_ = false;
        count_reset(stats_);
        reply(replies, "ack");
        break;
    case Command::get_stat: {
        const std::optional<Stat> stat = arguments == 1 ? stat_named(first) : std::nullopt;
        if (!stat) {
            out.ignored = arguments == 1 ? "unknown statistic" : BAD_ARGUMENTS;
            break;
        }
        reply(replies, format_stat(stat_value(stats_, *stat)));
        break;
    }
    case Command::goal_cells: {
        std::string cells;
        for (const Cell cell : goal_) {
            if (!cells.empty()) cells.push_back(' ');
            cells += std::to_string(walls_.grid().cell_x(cell)) + ' ' +
                     std::to_string(walls_.grid().cell_y(cell));
        }
        // The cells go out on one line as "x y x y". With no goal cells the line is empty but
        // still counts as a reply.
        reply(replies, cells);
        break;
    }
    }
    // The buffer may already hold earlier replies, so growth is what shows that this line was
    // answered. Of the commands that get this far, only a failed getStat ends up unanswered.
    out.replied = replies.size() != replies_before;
    out.unanswered = !out.replied && !is_display(entry->command);
    return out;
}

} // namespace hosted
