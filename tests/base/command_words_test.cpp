// Commands split into words as a shell splits them, and nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/command_words.h"

namespace {

// Feeds a table of command lines to base::split_command and compares the words that come back,
// then checks the inputs it must refuse with an error. The compiler resolves C++ escapes before
// the splitter sees a row: "one\\\ntwo" arrives as a backslash and a real newline, and both
// vanish.
struct Case {
    const char* command;
    std::vector<std::string> words;
};

} // namespace

TEST(CommandWords, SplitsAsAShellDoes) {
    const std::vector<Case> cases = {
        {"mouse", {"mouse"}},
        {"  python3   my_mouse.py\t--fast  ", {"python3", "my_mouse.py", "--fast"}},
        {"'my mouse' 'a''b'", {"my mouse", "ab"}},
        {"sh -c 'echo $HOME | cat'", {"sh", "-c", "echo $HOME | cat"}},
        {R"("say \"hi\" \\ \$x \n" end)", {R"(say "hi" \ $x \n)", "end"}},
        {R"(a\ b c\'d)", {"a b", "c'd"}},
        {"x '' \"\"", {"x", "", ""}},
        {"one\\\ntwo", {"onetwo"}},
        // No other shell syntax: these are plain characters.
        {"m > out; m2 | m3 & $HOME *", {"m", ">", "out;", "m2", "|", "m3", "&", "$HOME", "*"}},
        {"pre'mid dle'post", {"premid dlepost"}},
    };
    for (const Case& c : cases) {
        const base::CommandWords got = base::split_command(c.command);
        // value_or keeps the message valid when there is no error to show.
        EXPECT_FALSE(got.error) << c.command << ": " << got.error.value_or("");
        EXPECT_EQ(got.words, c.words) << c.command;
    }
}

TEST(CommandWords, RefusesWhatIsNoCommand) {
    // A pair of empty quotes counts as an empty word, but blank input holds no word at all.
    for (const char* command : {"", "   ", "'open", "say \"open", "trailing\\"}) {
        const base::CommandWords got = base::split_command(command);
        EXPECT_TRUE(got.error) << command;
    }
    EXPECT_EQ(*base::split_command("'x").error, "unterminated single quote");
    EXPECT_EQ(*base::split_command("\t").error, "no command");
}
