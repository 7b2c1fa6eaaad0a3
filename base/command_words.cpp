// Shell-like splitting of a command into words.
#include "base/command_words.h"

namespace base {
namespace {

// Splits a command in one pass, with the index i moving over blanks, quoted stretches, backslashes
// and plain characters. Pieces that touch collect in one word, so a'b c'd gives the single word ab
// cd, and a blank or the end of the text completes it. On a syntax error the words finished so far
// stay in the result beside the error, so callers must test error first.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

} // namespace

CommandWords split_command(std::string_view command) {
    CommandWords out;
    std::string word;
    bool in_word = false;
    std::size_t i = 0;
    const std::size_t n = command.size();
    while (i < n) {
        const char c = command[i];
        if (blank(c)) {
            if (in_word) out.words.push_back(std::move(word));
            word.clear();
            in_word = false;
            ++i;
        } else if (c == '\'') {
            const std::size_t close = command.find('\'', i + 1);
            if (close == std::string_view::npos) {
                out.error = "unterminated single quote";
                return out;
            }
            word.append(command.substr(i + 1, close - i - 1));
            // Set even when the quotes hold nothing, so that '' yields an empty word instead of
            // none.
            in_word = true;
            i = close + 1;
        } else if (c == '"') {
            in_word = true;
            ++i;
            for (;;) {
                if (i >= n) {
                    out.error = "unterminated double quote";
                    return out;
                }
                const char d = command[i];
                if (d == '"') {
                    ++i;
                    break;
                }
                // Before any other character the backslash is kept: "\$x" gives $x, but "\x" stays
                // \x. An escaped line end drops both characters.
                if (d == '\\' && i + 1 < n &&
                    std::string_view("\"\\$`\n").find(command[i + 1]) != std::string_view::npos) {
                    if (command[i + 1] != '\n') word.push_back(command[i + 1]);
                    i += 2;
                    continue;
                }
                word.push_back(d);
                ++i;
            }
        } else if (c == '\\') {
            if (i + 1 >= n) {
                out.error = "ends in a backslash";
                return out;
            }
            if (command[i + 1] != '\n') { // a backslash before a line end joins the lines
                word.push_back(command[i + 1]);
                in_word = true;
            }
            i += 2;
        } else {
            word.push_back(c);
            in_word = true;
            ++i;
        }
    }
    if (in_word) out.words.push_back(std::move(word));
    if (out.words.empty() && !out.error) out.error = "no command";
    return out;
}

} // namespace base
