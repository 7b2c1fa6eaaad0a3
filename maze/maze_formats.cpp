// Reading and writing the binary, text and cell-list forms of a maze.
#include "maze/maze_formats.h"

#include <array>
#include <charconv>
#include <vector>

namespace {

// Turns the bytes of a maze file into wall bytes and draws a maze as text. read_maze_bytes guesses
// the form from the content and hands the whole input to one of three readers, which return either
// a maze or an error with the file name and line. The text reader records a wall in both cells it
// separates, while the binary and cell-list readers keep the bytes as given, so their mazes may
// hold one-sided walls or an open boundary.
constexpr int SIDE = 16;
constexpr int TEXT_PITCH = 4; // a post and three wall characters
constexpr int TEXT_LINES = 2 * SIDE + 1;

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
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        // The size test matters for a CR as the last byte. For "a\r\nb" the end is 1 and 3 bytes
        // go; for "a\rb" just 2 go, and in both cases "b" is left.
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

// The words are views into the line, so they last as long as its bytes do. Runs of blanks make no
// empty words, and a blank line gives none.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool parse_number(std::string_view word, int& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used up: "12a" stops after 12 and is refused. So are an empty word, a
    // leading '+' and a number too large for int.
    return ec == std::errc() && ptr == end;
}

// Asks for six numbers and no more. "20 3 1 0 0 1" passes, so that read_cell_list can say that the
// cell lies outside the maze.
bool looks_like_cell_line(std::string_view line) {
    const std::vector<std::string_view> words = split_words(line);
    int value = 0;
    if (words.size() != 6) return false;
    for (std::string_view word : words)
        if (!parse_number(word, value)) return false;
    return true;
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
    // Distance from one post to the next: one post and the wall characters after it.
    int pitch = TEXT_PITCH;
    std::size_t width = SIDE * TEXT_PITCH + 1;
};

// Checks one post line and records its walls. Row boundary j: 0 the north border, 16 the south.
std::optional<std::string> read_post_line(std::string_view line, const TextGrid& grid, int j,
                                          Maze& maze) {
    // Indexes up to the grid width without a length test; read_text_maze has already refused
    // shorter lines.
    for (std::size_t k = 0; k < grid.width; ++k) {
        const char c = line[k];
        if (k % grid.pitch == 0) {
            if (!is_post(c)) return shown(c) + at_column(k) + " where a post ('o' or '+') belongs";
        } else if (c != '-' && c != ' ') {
            return shown(c) + at_column(k) + " in a wall between posts";
        }
    }
    for (int x = 0; x < SIDE; ++x) {
        // With a pitch of 4, column 2 has its wall at indexes 9 to 11. One dash among them is
        // enough to make a wall.
        const std::string_view segment = line.substr(x * grid.pitch + 1, grid.pitch - 1);
        if (segment.find('-') == std::string_view::npos) continue;
        // The wall goes into both cells it separates: j = 5 is the north side of row 10 and the
        // south side of row 11. The two tests leave out the row beyond the grid at j = 0 and j =
        // 16.
        if (j <= SIDE - 1) maze[cell_at(x, SIDE - 1 - j)] |= WALL_NORTH;
        if (j >= 1) maze[cell_at(x, SIDE - j)] |= WALL_SOUTH;
    }
    return std::nullopt;
}

// Checks one line of cells (row y) and records its walls; marks inside cells are ignored.
std::optional<std::string> read_cell_line(std::string_view line, const TextGrid& grid, int y,
                                          Maze& maze) {
    for (std::size_t k = 0; k < grid.width; ++k) {
        const char c = line[k];
        if (k % grid.pitch == 0) {
            if (c != '|' && c != ' ')
                return shown(c) + at_column(k) + " where a wall ('|') or a space belongs";
            if (c != '|') continue;
            // Bar i stands between columns i - 1 and i. With a pitch of 4, index 20 is bar 5: west
            // of column 5 and east of column 4. Bars 0 and 16 have a cell on one side only.
            const int i = static_cast<int>(k) / grid.pitch;
            if (i <= SIDE - 1) maze[cell_at(i, y)] |= WALL_WEST;
            if (i >= 1) maze[cell_at(i - 1, y)] |= WALL_EAST;
        } else if (c == '|' || c == '-' || is_post(c)) {
            // Wall and post characters between the bars suggest a shifted line, so they are
            // refused where other marks, such as S and G, are passed over.
            return shown(c) + at_column(k) + " inside a cell";
        }
    }
    return std::nullopt;
}

// Whether two more lines continue the grid past its south border.
bool grid_goes_on(std::string_view cells, std::string_view posts, const TextGrid& grid) {
    // The sizes come first, as the tests below index both lines. Both must look like grid, so that
    // notes written under a maze do not count as more rows.
    if (cells.size() < grid.width || trim_right(posts).size() != grid.width) return false;
    if (cells[0] != '|' && cells[0] != ' ') return false;
    for (std::size_t k = 0; k < grid.width; k += grid.pitch)
        if (!is_post(posts[k])) return false;
    return true;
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
    // Size alone does not decide, as a text file can also have 256 bytes. A binary maze whose
    // start cell is open only to the north begins with 14, which is no text byte, and so is taken
    // here.
    if (bytes.size() == MAZE_FILE_SIZE && !is_all_text(bytes))
        return read_binary_maze(bytes, file_name);
    const std::string_view first = first_nonblank_line(without_bom(bytes));
    if (looks_like_border(first)) return read_text_maze(bytes, file_name);
    if (looks_like_cell_line(first)) return read_cell_list(bytes, file_name);
    // Bytes that are not text and a size other than 256: read_binary_maze refuses them and names
    // the size, which says more than the general message below.
    if (!is_all_text(without_bom(bytes))) return read_binary_maze(bytes, file_name);
    return failure(MazeFormat::text, file_name, 0,
                   "not a maze: neither a binary maze file, a text maze (north border of posts "
                   "first) nor a cell list (\"X Y N E S W\" lines)");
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
    // The grid and the two lines after it, which tell whether it goes on.
    std::vector<std::string_view> lines = first_lines(text, skipped + TEXT_LINES + 2);
    // Cannot pass the end: leading_blank_lines counts lines that a non-blank one follows, and that
    // one was fetched too.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(skipped));
    if (lines.empty()) return fail(0, "empty file, not a maze");

    // The north border gives the wall length and the number of columns.
    const std::string_view north = trim_right(lines[0]);
    if (north.empty() || !is_post(north[0]))
        return fail(line_no(0), "the north border must start with a post ('o' or '+')");
    // The second post's index is the pitch: 4 for "o---o". Holding it to 2 to 4 also keeps the
    // divisions below away from 0.
    const std::size_t second = north.find_first_of("o+", 1);
    if (second == std::string_view::npos)
        return fail(line_no(0), "the north border has only one post");
    if (second < 2 || second > 4)
        return fail(line_no(0), "walls of " + std::to_string(second - 1) +
                                    " characters between posts; 1 to 3 expected");
    TextGrid grid;
    grid.pitch = static_cast<int>(second);
    // 65 characters at a pitch of 4 leave 64 after the first post, which is 16 columns. The
    // accepted widths are 33, 49 and 65.
    if ((north.size() - 1) % grid.pitch != 0)
        return fail(line_no(0), "ragged north border: " + std::to_string(north.size()) +
                                    " characters, not a whole number of cells");
    const std::size_t columns = (north.size() - 1) / grid.pitch;
    if (columns != SIDE)
        return fail(line_no(0), "not a 16 x 16 maze: the north border spans " +
                                    std::to_string(columns) + " columns");
    grid.width = north.size();

    MazeRead read;
    read.format = MazeFormat::text;
    for (std::size_t r = 0; r < TEXT_LINES; ++r) {
        if (r >= lines.size()) {
            // Names the last line there is, since the missing one has no number in the file.
            const int last = line_no(lines.size() - 1);
            return fail(last, "truncated grid: it ends after line " + std::to_string(last) +
                                  "; a 16 x 16 maze has 33 lines");
        }
        const std::string_view line = lines[r];
        const std::size_t length = trim_right(line).size();
        // Extra blanks at the end are allowed, missing ones are not: a cell line with no east wall
        // must keep the space in its last column. This is also what lets both line readers index
        // the full width.
        if (line.size() < grid.width || length > grid.width)
            return fail(
                line_no(r),
                "ragged grid: " + std::to_string(line.size() < grid.width ? line.size() : length) +
                    " characters where the north border has " + std::to_string(grid.width));
        // Even lines are posts, odd lines cells. Line r = 3 gives j = 1 and holds the cells of row
        // 14, as the file runs from north to south.
        const int j = static_cast<int>(r / 2);
        const std::optional<std::string> fault =
            r % 2 == 0 ? read_post_line(line, grid, j, read.maze)
                       : read_cell_line(line, grid, SIDE - 1 - j, read.maze);
        if (fault) return fail(line_no(r), *fault);
    }
    // Needs both extra lines, a cell line and a post line, before it takes the maze as too tall.
    if (lines.size() > TEXT_LINES + 1 &&
        grid_goes_on(lines[TEXT_LINES], lines[TEXT_LINES + 1], grid))
        return fail(line_no(TEXT_LINES), "not a 16 x 16 maze: the grid goes on past 16 rows");
    return read;
}

MazeRead read_cell_list(std::string_view bytes, std::string_view file_name) {
    const auto fail = [&](int line, std::string what) {
        return failure(MazeFormat::cell_list, file_name, line, std::move(what));
    };
    MazeRead read;
    read.format = MazeFormat::cell_list;
    // Serves as the mark of a cell seen and as the place to name when it is given again; line
    // numbers start at 1, so 0 is free.
    std::array<int, MAZE_FILE_SIZE> line_of{}; // 0: not given yet
    std::string_view text = without_bom(bytes);
    for (int line_no = 1; !text.empty(); ++line_no) {
        const std::string_view line = take_line(text);
        const std::vector<std::string_view> words = split_words(line);
        // Blank lines are allowed anywhere and still count towards the line numbers.
        if (words.empty()) continue;
        std::array<int, 6> v{};
        bool numbers = words.size() == v.size();
        for (std::size_t w = 0; numbers && w < v.size(); ++w)
            numbers = parse_number(words[w], v[w]);
        if (!numbers) {
            std::string what = "\"";
            what += trim(line);
            what += "\" is not a cell line \"X Y N E S W\"";
            return fail(line_no, what);
        }
        const int x = v[0], y = v[1];
        std::string where = "(";
        where += std::to_string(x) + ", " + std::to_string(y) + ")";
        // Must come before cell_at, which keeps 8 bits: (16, 0) would become 256, wrap to 0 and
        // pass as the start cell.
        if (x < 0 || x >= SIDE || y < 0 || y >= SIDE)
            return fail(line_no, "cell " + where + " lies outside a 16 x 16 maze");
        for (std::size_t w = 2; w < v.size(); ++w)
            if (v[w] != 0 && v[w] != 1)
                return fail(line_no, "wall flags must be 0 or 1, found " + std::to_string(v[w]));
        const int c = cell_at(x, y);
        // A repeated cell is refused even when its walls are the same.
        if (line_of[c] != 0)
            return fail(line_no, "cell " + where + " given again (first on line " +
                                     std::to_string(line_of[c]) + ")");
        line_of[c] = line_no;
        // The flags being 0 or 1, each product is a wall bit or nothing: "0 0 0 1 1 1" gives 2 + 4
        // + 8 = 14. The neighbour's byte is not touched.
        read.maze[c] = static_cast<std::uint8_t>(v[2] * WALL_NORTH + v[3] * WALL_EAST +
                                                 v[4] * WALL_SOUTH + v[5] * WALL_WEST);
    }
    int missing = 0, first_missing = -1;
    for (int c = 0; c < static_cast<int>(MAZE_FILE_SIZE); ++c) {
        if (line_of[c] != 0) continue;
        if (missing++ == 0) first_missing = c;
    }
    // Known only after the last line, so no line is named. First missing cell 35 is shown as (2,
    // 3).
    if (missing > 0)
        return fail(0, "truncated cell list: " + std::to_string(missing) +
                           " of 256 cells missing, the first (" +
                           std::to_string(first_missing / SIDE) + ", " +
                           std::to_string(first_missing % SIDE) + ")");
    return read;
}

// Draws a wall when either of its cells records it, so a one-sided wall shows and is read back by
// read_text_maze as recorded in both. Bits above the wall bits are lost.
std::string format_text_maze(const Maze& maze) {
    const auto has = [&](int x, int y, std::uint8_t bit) {
        return (maze[cell_at(x, y)] & bit) != 0;
    };
    std::string text;
    // 33 lines of 65 characters and a newline, 2178 in all.
    text.reserve(TEXT_LINES * (SIDE * TEXT_PITCH + 2));
    for (int j = 0; j <= SIDE; ++j) {
        // Post line j lies between rows 16 - j and 15 - j: j 0 is the north border, 16 the south.
        for (int x = 0; x < SIDE; ++x) {
            // The tests on j come first and keep the row within 0 to 15 at the two borders.
            const bool wall = (j <= SIDE - 1 && has(x, SIDE - 1 - j, WALL_NORTH)) ||
                              (j >= 1 && has(x, SIDE - j, WALL_SOUTH));
            text += wall ? "o---" : "o   ";
        }
        text += "o\n";
        // The south border has no line of cells below it.
        if (j == SIDE) break;
        const int y = SIDE - 1 - j;
        for (int i = 0; i <= SIDE; ++i) {
            const bool wall =
                (i <= SIDE - 1 && has(i, y, WALL_WEST)) || (i >= 1 && has(i - 1, y, WALL_EAST));
            text += wall ? '|' : ' ';
            if (i == SIDE) break;
            const Cell c = cell_at(i, y);
            text += c == START_CELL ? " S " : is_goal_cell(c) ? " G " : "   ";
        }
        text += '\n';
    }
    return text;
}
