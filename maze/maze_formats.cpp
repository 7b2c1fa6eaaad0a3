// Reading and writing the binary, text and cell-list forms of a maze.
#include "maze/maze_formats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int TEXT_PITCH = 4; // a post and three wall characters
// The grid lines of the tallest maze, and one more to see whether the grid goes on.
constexpr std::size_t TEXT_LINES_MAX = 2 * MAZE_SIDE_MAX + 1 + 2;

// A line of 0 means that the error concerns the file as a whole; error_detail then leaves the line
// out.
MazeRead failure(MazeFormat format, std::string_view file, int line, std::string what) {
    MazeRead read;
    read.format = format;
    read.error = MazeError{std::string(file), line, std::move(what)};
    return read;
}

// Some editors put a byte-order mark before UTF-8 text.
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// The text of a file without the byte-order mark it may start with.
std::string_view without_bom(std::string_view bytes) {
    // substr cuts the count to what is there, so a file shorter than the mark is compared without
    // reading past its end.
    if (bytes.substr(0, UTF8_BOM.size()) == UTF8_BOM) bytes.remove_prefix(UTF8_BOM.size());
    return bytes;
}

// Takes the first line off the text and returns it without its end: LF, CR LF, or a CR
// alone as older editors end lines. A final line end does not open another line, so the
// text is empty once its last line is taken.
std::string_view take_line(std::string_view& text) {
    // Two scans for one character each run far faster than one scan for either.
    const std::size_t lf = text.find('\n');
    const std::size_t end = std::min(lf, text.substr(0, lf).find('\r'));
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return line;
}

// The first `count` lines at most; only as many as are asked for are looked at.
std::vector<std::string_view> first_lines(std::string_view text, std::size_t count) {
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < count) lines.push_back(take_line(text));
    return lines;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Blanks on the left stay, because a column's position in a text maze says which wall it is.
std::string_view trim_right(std::string_view s) {
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

bool is_post(char c) {
    return c == 'o' || c == '+';
}

// A character as the messages show it.
std::string shown(char c) {
    // Bytes that cannot be printed are shown by value, a tab as "byte 0x09". The unsigned byte
    // keeps the digit index within 0 to 15.
    if (c >= ' ' && c <= '~') return std::string("'") + c + "'";
    static const char digits[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 15];
}

// Indexes count from 0, the columns in messages from 1.
std::string at_column(std::size_t index) {
    return " at column " + std::to_string(index + 1);
}

bool is_text_byte(char c) {
    return (c >= ' ' && c <= '~') || c == '\n' || c == '\r' || c == '\t';
}

bool is_all_text(std::string_view bytes) {
    for (char c : bytes)
        if (!is_text_byte(c)) return false;
    return true;
}

// The first line of a text maze: posts, dashes and spaces, starting with a post.
bool looks_like_border(std::string_view line) {
    line = trim_right(line);
    if (line.size() < 3 || !is_post(line[0])) return false;
    for (char c : line)
        if (!is_post(c) && c != '-' && c != ' ') return false;
    return true;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The usual cell line, "X Y N E S W" with single spaces, coordinates of one or two digits and
// flags 0 or 1: read at p, and p moved to its end, the line end itself left. False, with p
// where it was, for any other line.
bool take_plain_cell_line(const char*& p, const char* end, std::array<int, 6>& values) {
    const char* q = p;
    const auto coordinate = [&](int& value) {
        if (q == end || !is_digit(*q)) return false;
        value = *q++ - '0';
        if (q != end && is_digit(*q)) value = 10 * value + (*q++ - '0');
        return q != end && *q == ' ';
    };
    if (!coordinate(values[0])) return false;
    ++q;
    if (!coordinate(values[1]) || end - q < 8) return false;
    // " N E S W" as eight bytes at once: blanks where they belong, '0' or '1' between.
    std::uint64_t flags = 0;
    std::memcpy(&flags, q, sizeof flags); // one load; q[0] the lowest byte
    if constexpr (std::endian::native == std::endian::big) flags = __builtin_bswap64(flags);
    if ((flags & 0xFEFF'FEFF'FEFF'FEFFu) != 0x3020'3020'3020'3020u) return false;
    for (int i = 0; i < 4; ++i) values[2 + i] = static_cast<int>(flags >> (16 * i + 8) & 1);
    q += 8;
    if (q != end && *q != '\n' && *q != '\r') return false;
    p = q;
    return true;
}

// Takes the first line off the text as take_line does, reading it as a cell line
// "X Y N E S W" on the way: true when it holds six whole numbers between blanks, no more.
// One pass over the characters, as a list of 4096 cells has many short lines.
bool take_cell_line(std::string_view& text, std::string_view& line, std::array<int, 6>& values) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    if (take_plain_cell_line(p, end, values)) {
        line = std::string_view(begin, static_cast<std::size_t>(p - begin));
        if (p != end) p += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
        text.remove_prefix(static_cast<std::size_t>(p - begin));
        return true;
    }
    std::size_t n = 0;
    bool numbers = true;
    const auto line_end = [&](const char* q) { return q == end || *q == '\n' || *q == '\r'; };
    while (!line_end(p)) {
        if (is_blank(*p)) {
            ++p;
            continue;
        }
        const bool negative = *p == '-';
        const char* const digits = p + negative;
        std::int64_t value = 0;
        for (p = digits; p != end && *p >= '0' && *p <= '9'; ++p)
            value = std::min<std::int64_t>(10 * value + (*p - '0'), INT64_C(1) << 40);
        if (p == digits || !(line_end(p) || is_blank(*p)) || value > INT32_MAX ||
            n == values.size()) {
            numbers = false;
            while (!line_end(p)) ++p;
            break;
        }
        values[n++] = static_cast<int>(negative ? -value : value);
    }
    line = std::string_view(begin, static_cast<std::size_t>(p - begin));
    if (p != end) p += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
    text.remove_prefix(static_cast<std::size_t>(p - begin));
    return numbers && n == values.size();
}

bool looks_like_cell_line(std::string_view line) {
    std::array<int, 6> values{};
    return take_cell_line(line, line, values);
}

// How many blank lines (empty or only blanks) lead the text; 0 when every line is blank.
std::size_t leading_blank_lines(std::string_view text) {
    // The view is a copy, so taking lines here leaves the caller's text alone.
    for (std::size_t n = 0; !text.empty(); ++n)
        if (!trim(take_line(text)).empty()) return n;
    return 0;
}

std::string_view first_nonblank_line(std::string_view text) {
    while (!text.empty()) {
        const std::string_view line = take_line(text);
        if (!trim(line).empty()) return line;
    }
    return {};
}

// Text grid geometry found on the north border: characters per wall and the line length.
struct TextGrid {
    int pitch = TEXT_PITCH;
    std::size_t width = 0;
};

// The four characters of a cell's width in the usual drawing, as one number.
constexpr std::uint32_t chunk(const char (&c)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(c[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(c[3])) << 24;
}

std::uint32_t chunk_at(std::string_view line, std::size_t k) {
    return chunk({line[k], line[k + 1], line[k + 2], line[k + 3], '\0'});
}

// Checks one post line and records its walls. Row boundary j: 0 the north border, H the south.
std::optional<std::string> read_post_line(std::string_view line, const TextGrid& text, int j,
                                          Maze& maze) {
    const Grid& grid = maze.grid();
    const auto pitch = static_cast<std::size_t>(text.pitch);
    for (int x = 0; x < grid.width; ++x) {
        const std::size_t k = x * pitch;
        bool wall = false;
        // Most drawings use whole walls of three dashes: one comparison for the four bytes.
        const std::uint32_t four = pitch == 4 ? chunk_at(line, k) : 0;
        if (four == chunk("o---") || four == chunk("+---")) {
            wall = true;
        } else if (four != chunk("o   ") && four != chunk("+   ")) {
            if (!is_post(line[k]))
                return shown(line[k]) + at_column(k) + " where a post ('o' or '+') belongs";
            for (std::size_t i = k + 1; i < k + pitch; ++i) {
                if (line[i] != '-' && line[i] != ' ')
                    return shown(line[i]) + at_column(i) + " in a wall between posts";
                wall = wall || line[i] == '-';
            }
        }
        if (!wall) continue;
        if (j <= grid.height - 1) maze[grid.cell_at(x, grid.height - 1 - j)] |= WALL_NORTH;
        if (j >= 1) maze[grid.cell_at(x, grid.height - j)] |= WALL_SOUTH;
    }
    const char last = line[grid.width * pitch];
    if (!is_post(last))
        return shown(last) + at_column(grid.width * pitch) + " where a post ('o' or '+') belongs";
    return std::nullopt;
}

// Checks one line of cells (row y) and records its walls and its goal marks ('G'); other
// marks inside cells, the start's 'S' among them, are passed over.
std::optional<std::string> read_cell_line(std::string_view line, const TextGrid& text, int y,
                                          Maze& maze, GoalRegion& marked) {
    const Grid& grid = maze.grid();
    const auto pitch = static_cast<std::size_t>(text.pitch);
    // The west side of cell i, the east border for i = W: false for a character that is
    // neither a wall nor a space.
    const auto side = [&](std::size_t k, int i) {
        const char c = line[k];
        if (c == '|') {
            if (i < grid.width) maze[grid.cell_at(i, y)] |= WALL_WEST;
            if (i >= 1) maze[grid.cell_at(i - 1, y)] |= WALL_EAST;
        }
        return c == '|' || c == ' ';
    };
    const auto bad_side = [&](std::size_t k) {
        return shown(line[k]) + at_column(k) + " where a wall ('|') or a space belongs";
    };
    for (int i = 0; i < grid.width; ++i) {
        const std::size_t k = i * pitch;
        // A cell without marks, the usual case, in one comparison.
        if (pitch == 4 && chunk_at(line, k) >> 8 == chunk("    ") >> 8) {
            if (!side(k, i)) return bad_side(k);
            continue;
        }
        if (!side(k, i)) return bad_side(k);
        for (std::size_t m = k + 1; m < k + pitch; ++m) {
            const char c = line[m];
            if (c == ' ') continue;
            if (c == '|' || c == '-' || is_post(c))
                return shown(c) + at_column(m) + " inside a cell";
            if (c == 'G') marked.add(grid.cell_at(i, y));
        }
    }
    if (!side(grid.width * pitch, grid.width)) return bad_side(grid.width * pitch);
    return std::nullopt;
}

// Whether a line may be a line of cells: it starts with a west wall or a space.
bool cell_like(std::string_view line) {
    return !line.empty() && (line[0] == '|' || line[0] == ' ');
}

// Whether the two lines after post line r continue the grid by one row of cells.
bool grid_goes_on(const std::vector<std::string_view>& lines, std::size_t r) {
    if (r + 2 >= lines.size() || !cell_like(lines[r + 1])) return false;
    const std::string_view posts = trim_right(lines[r + 2]);
    return !posts.empty() && is_post(posts[0]);
}

// One digit per cell side of the cell list.
char flag(const Maze& maze, Cell cell, std::uint8_t bit) {
    return (maze[cell] & bit) ? '1' : '0';
}

} // namespace

std::string error_detail(const MazeError& error) {
    if (error.line > 0) return "line " + std::to_string(error.line) + ": " + error.what;
    return error.what;
}

std::string error_message(const MazeError& error) {
    return error.file + ": " + error_detail(error);
}

const char* format_name(MazeFormat format) {
    switch (format) {
    case MazeFormat::binary:
        return "binary";
    case MazeFormat::text:
        return "text";
    case MazeFormat::cell_list:
        return "cell list";
    }
    // Reached just for a value that is none of the enumerators.
    return "?";
}

MazeRead read_maze_bytes(std::string_view bytes, std::string_view file_name) {
    if (bytes.empty()) return failure(MazeFormat::binary, file_name, 0, "empty file, not a maze");
    // A text form is known by its first line, whatever follows the maze; the wall bytes of
    // a binary maze file never start one.
    const std::string_view first = first_nonblank_line(without_bom(bytes));
    if (looks_like_border(first)) return read_text_maze(bytes, file_name);
    if (looks_like_cell_line(first)) return read_cell_list(bytes, file_name);
    if (!is_all_text(without_bom(bytes))) return read_binary_maze(bytes, file_name);
    return failure(MazeFormat::text, file_name, 0,
                   "not a maze: neither a binary maze file, a text maze (north border of posts "
                   "first) nor a cell list (\"X Y N E S W\" lines)");
}

bool in_a_maze_form(std::string_view bytes) {
    if (bytes.size() == MAZE_FILE_SIZE && !is_all_text(bytes)) return true;
    const std::string_view first = first_nonblank_line(without_bom(bytes));
    return looks_like_border(first) || looks_like_cell_line(first);
}

// Bytes are kept as they stand, bits above the wall bits included, so that a check of the maze can
// still find them.
MazeRead read_binary_maze(std::string_view bytes, std::string_view file_name) {
    if (bytes.size() != MAZE_FILE_SIZE)
        return failure(MazeFormat::binary, file_name, 0,
                       std::to_string(bytes.size()) + " bytes; a binary maze file has 256");
    MazeRead read;
    for (std::size_t c = 0; c < MAZE_FILE_SIZE; ++c)
        read.maze[c] = static_cast<std::uint8_t>(bytes[c]);
    return read;
}

MazeRead read_text_maze(std::string_view bytes, std::string_view file_name) {
    const auto fail = [&](int line, std::string what) {
        return failure(MazeFormat::text, file_name, line, std::move(what));
    };
    // Blank lines before the north border are passed over; messages count every line.
    const std::string_view text = without_bom(bytes);
    const std::size_t skipped = leading_blank_lines(text);
    const auto line_no = [&](std::size_t k) { return static_cast<int>(skipped + k) + 1; };
    // The tallest grid and the two lines after it, which tell whether it goes on.
    std::vector<std::string_view> lines = first_lines(text, skipped + TEXT_LINES_MAX);
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(skipped));
    if (lines.empty()) return fail(0, "empty file, not a maze");

    // The north border gives the wall length and the number of columns.
    const std::string_view north = trim_right(lines[0]);
    if (north.empty() || !is_post(north[0]))
        return fail(line_no(0), "the north border must start with a post ('o' or '+')");
    const std::size_t second = north.find_first_of("o+", 1);
    if (second == std::string_view::npos)
        return fail(line_no(0), "the north border has only one post");
    if (second < 2 || second > 4)
        return fail(line_no(0), "walls of " + std::to_string(second - 1) +
                                    " characters between posts; 1 to 3 expected");
    TextGrid grid;
    grid.pitch = static_cast<int>(second);
    if ((north.size() - 1) % grid.pitch != 0)
        return fail(line_no(0), "ragged north border: " + std::to_string(north.size()) +
                                    " characters, not a whole number of cells");
    const std::size_t columns = (north.size() - 1) / grid.pitch;
    if (columns > MAZE_SIDE_MAX)
        return fail(line_no(0), "the north border spans " + std::to_string(columns) +
                                    " columns; a maze has 1 to 64");
    grid.width = north.size();

    // The rows: the grid goes on as long as a line of cells and a post line follow.
    std::size_t rows = 0;
    while (grid_goes_on(lines, 2 * rows)) {
        if (++rows > MAZE_SIDE_MAX)
            return fail(line_no(2 * MAZE_SIDE_MAX + 1),
                        "the grid goes on past 64 rows; a maze has 1 to 64");
    }
    const std::size_t south = 2 * rows;
    const bool cells_after = south + 1 < lines.size() && cell_like(lines[south + 1]);
    if (rows == 0 || (cells_after && lines[south + 1][0] == '|')) {
        // A line of cells after the last post line: the south border is missing or bad.
        if (cells_after && south + 2 < lines.size() && !trim(lines[south + 2]).empty())
            return fail(line_no(south + 2), shown(lines[south + 2][0]) + at_column(0) +
                                                " where a post ('o' or '+') belongs");
        const int last = line_no(cells_after ? south + 1 : south);
        return fail(last, "truncated grid: it ends after line " + std::to_string(last) +
                              " without a south border");
    }

    MazeRead read;
    read.format = MazeFormat::text;
    read.maze = Maze(Grid{static_cast<int>(columns), static_cast<int>(rows)});
    GoalRegion marked;
    for (std::size_t r = 0; r <= south; ++r) {
        const std::string_view line = lines[r];
        const std::size_t length = trim_right(line).size();
        if (line.size() < grid.width || length > grid.width)
            return fail(
                line_no(r),
                "ragged grid: " + std::to_string(line.size() < grid.width ? line.size() : length) +
                    " characters where the north border has " + std::to_string(grid.width));
        const int j = static_cast<int>(r / 2);
        const std::optional<std::string> fault =
            r % 2 == 0
                ? read_post_line(line, grid, j, read.maze)
                : read_cell_line(line, grid, static_cast<int>(rows) - 1 - j, read.maze, marked);
        if (fault) return fail(line_no(r), *fault);
    }
    if (!marked.empty()) read.maze.set_goal(marked);
    return read;
}

MazeRead read_cell_list(std::string_view bytes, std::string_view file_name) {
    const auto fail = [&](int line, std::string what) {
        return failure(MazeFormat::cell_list, file_name, line, std::move(what));
    };
    // The cells as given, at their place in the largest grid; the maze is as wide and as
    // tall as the cells furthest east and north.
    const Grid largest{MAZE_SIDE_MAX, MAZE_SIDE_MAX};
    std::array<int, MAZE_CELLS_MAX> line_of{}; // 0: not given yet
    std::array<std::uint8_t, MAZE_CELLS_MAX> walls{};
    int width = 0, height = 0;
    const std::string_view text = without_bom(bytes);
    const char* p = text.data();
    const char* const end = p + text.size();
    for (int line_no = 1; p != end; ++line_no) {
        std::array<int, 6> v{};
        // The usual line in one pass; any other through the general reader.
        if (take_plain_cell_line(p, end, v)) {
            if (p != end) p += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
        } else {
            std::string_view rest(p, static_cast<std::size_t>(end - p)), line;
            const bool cell_line = take_cell_line(rest, line, v);
            p = rest.data();
            if (!cell_line) {
                if (trim(line).empty()) continue;
                std::string what = "\"";
                what += trim(line);
                what += "\" is not a cell line \"X Y N E S W\"";
                return fail(line_no, what);
            }
            for (std::size_t w = 2; w < v.size(); ++w)
                if (v[w] != 0 && v[w] != 1)
                    return fail(line_no,
                                "wall flags must be 0 or 1, found " + std::to_string(v[w]));
        }
        const int x = v[0], y = v[1];
        const auto where = [&] { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
        if (!largest.contains(x, y))
            return fail(line_no,
                        "cell " + where() + " lies outside a maze of at most 64 x 64 cells");
        const Cell c = largest.cell_at(x, y);
        if (line_of[c] != 0)
            return fail(line_no, "cell " + where() + " given again (first on line " +
                                     std::to_string(line_of[c]) + ")");
        line_of[c] = line_no;
        walls[c] = static_cast<std::uint8_t>(v[2] * WALL_NORTH + v[3] * WALL_EAST +
                                             v[4] * WALL_SOUTH + v[5] * WALL_WEST);
        width = std::max(width, x + 1);
        height = std::max(height, y + 1);
    }
    if (width == 0) return fail(0, "empty file, not a maze");
    MazeRead read;
    read.format = MazeFormat::cell_list;
    read.maze = Maze(Grid{width, height});
    const Grid& grid = read.maze.grid();
    int missing = 0, first_x = 0, first_y = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const Cell given = largest.cell_at(x, y);
            read.maze[grid.cell_at(x, y)] = walls[given];
            if (line_of[given] != 0) continue;
            if (missing++ == 0) first_x = x, first_y = y;
        }
    }
    if (missing > 0)
        return fail(0, "truncated cell list: " + std::to_string(missing) + " of the " +
                           std::to_string(grid.cells()) + " cells of a " + std::to_string(width) +
                           " x " + std::to_string(height) + " maze missing, the first (" +
                           std::to_string(first_x) + ", " + std::to_string(first_y) + ")");
    return read;
}

std::string format_text_maze(const Maze& maze) {
    const Grid& grid = maze.grid();
    const int w = grid.width, h = grid.height;
    const auto has = [&](int x, int y, std::uint8_t bit) {
        return (maze[grid.cell_at(x, y)] & bit) != 0;
    };
    std::string text;
    text.reserve(static_cast<std::size_t>((2 * h + 1) * (w * TEXT_PITCH + 2)));
    for (int j = 0; j <= h; ++j) {
        // Post line j lies between rows H - j and H - 1 - j: j 0 is the north border, H the
        // south.
        for (int x = 0; x < w; ++x) {
            const bool wall = (j <= h - 1 && has(x, h - 1 - j, WALL_NORTH)) ||
                              (j >= 1 && has(x, h - j, WALL_SOUTH));
            text += wall ? "o---" : "o   ";
        }
        text += "o\n";
        if (j == h) break;
        const int y = h - 1 - j;
        for (int i = 0; i <= w; ++i) {
            const bool wall =
                (i <= w - 1 && has(i, y, WALL_WEST)) || (i >= 1 && has(i - 1, y, WALL_EAST));
            text += wall ? '|' : ' ';
            if (i == w) break;
            const Cell c = grid.cell_at(i, y);
            const bool start = c == START_CELL, goal = maze.is_goal(c);
            text += start && goal ? "S G" : start ? " S " : goal ? " G " : "   ";
        }
        text += '\n';
    }
    return text;
}

std::string format_cell_list(const Maze& maze) {
    const Grid& grid = maze.grid();
    std::string text;
    text.reserve(maze.size() * 16);
    for (int c = 0; c < grid.cells(); ++c) {
        const auto cell = static_cast<Cell>(c);
        text += std::to_string(grid.cell_x(cell));
        text += ' ';
        text += std::to_string(grid.cell_y(cell));
        for (const std::uint8_t bit : {WALL_NORTH, WALL_EAST, WALL_SOUTH, WALL_WEST}) {
            text += ' ';
            text += flag(maze, cell, bit);
        }
        text += '\n';
    }
    return text;
}

std::optional<std::string> format_binary_maze(const Maze& maze) {
    if (maze.grid() != PROGRAM_GRID) return std::nullopt;
    return std::string(maze.begin(), maze.end());
}

bool form_holds_goal(MazeFormat format, const Maze& maze) {
    return format == MazeFormat::text || maze.goal() == GoalRegion::centre(maze.grid());
}
