// What the chooser lists and where it goes: the two passes and their order, the entry
// limit, hidden entries, names that do not fit or cannot be shown, moves into
// subdirectories and up, and the current directory afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "screens/commands_support.h"
#include "screens/current_maze.h"
#include "screens/file_chooser.h"
#include "screens/maze_commands.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> shown(const EntryList& list) {
    std::vector<std::string> out;
    for (int i = 0; i <= list.last; ++i) out.push_back(list.entries[i].shown);
    for (int i = list.last + 1; i < ENTRY_LIMIT; ++i)
        EXPECT_TRUE(list.entries[i].shown.empty() && list.entries[i].name.empty()) << i;
    return out;
}

void touch(const fs::path& path, std::uint8_t fill = 0) {
    maze_test::write_bytes(path, std::vector<std::uint8_t>(256, fill));
}

class ChooserListing : public maze_test::Folder {
  protected:
    void SetUp() override {
        enter(false);
        test::boot("");
    }
    // choose_file on the text screen with a key script.
    std::string choose(const std::string& keys) {
        test::boot(keys);
        EXPECT_EQ(set_video_mode(MODE_TEXT), 1);
        return choose_file(CHOOSER_TOP, CHOOSER_COLUMN, MAZE_PATTERN, CHOOSER_ROWS);
    }
};

TEST_F(ChooserListing, SubdirectoriesThenFilesUpToFiftyEntries) {
    for (const char* name : {"gamma", "Alpha", "BETA"}) fs::create_directory(name);
    const auto maze_name = [](int i) {
        std::string name = "M";
        return name += std::to_string(100 + i) + ".MAZ";
    };
    for (int i = 59; i >= 0; --i) touch(maze_name(i));
    touch("NOTES.TXT");
    std::vector<std::string> expected = {".\\", "..\\", "Alpha\\", "BETA\\", "gamma\\"};
    for (int i = 0; i < 45; ++i) expected.push_back(maze_name(i));
    const EntryList list = list_directory(MAZE_PATTERN);
    EXPECT_EQ(list.last, ENTRY_LIMIT - 1);
    EXPECT_EQ(shown(list), expected);
}

TEST_F(ChooserListing, PatternIgnoresCaseHiddenEntriesStayOut) {
    for (const char* name :
         {"upper.MAZ", "Lower.maz", "mixed.Maz", "other.mazx", "x.maz.bak", ".hidden.maz"})
        touch(name);
    fs::create_directory(".git");
    fs::create_directory("D.MAZ"); // a directory, whatever its name
    const std::vector<std::string> expected = {".\\",       "..\\",      "D.MAZ\\",
                                               "Lower.maz", "mixed.Maz", "upper.MAZ"};
    const EntryList list = list_directory(MAZE_PATTERN);
    EXPECT_EQ(shown(list), expected);
    EXPECT_TRUE(list.entries[2].directory);
    EXPECT_FALSE(list.entries[3].directory);
}

TEST_F(ChooserListing, NamesThatDoNotFitOrShowStillOpenTheirFile) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"TWELVE12.MAZ", "TWELVE12.MAZ"},
        {"thirteen13.MAZ", "thirteen~.MAZ"}, // 14 characters, one too many
        {"averyveryverylongname.maz", "averyver~.maz"},
        {"tab\there.maz", "tab?here.maz"},
        {"del\x7f.maz", "del?.maz"},
        {"caf\xc3\xa9.maz", "caf?.maz"},            // one character of two bytes
        {"\xe8\xb7\xaf\xe5\xbe\x84.maz", "??.maz"}, // two of three bytes each
        {"bad\xff\xfe.maz", "bad??.maz"},           // bytes that are no UTF-8
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        touch(cases[i].name, static_cast<std::uint8_t>(i));
    const EntryList list = list_directory(MAZE_PATTERN);
    ASSERT_EQ(list.last, static_cast<int>(cases.size()) + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.shown);
        int index = -1;
        for (int k = 0; k <= list.last; ++k)
            if (list.entries[k].name == c.name) index = k;
        ASSERT_GE(index, 2);
        EXPECT_EQ(list.entries[index].shown, c.shown);
        EXPECT_LE(list.entries[index].shown.size(), static_cast<std::size_t>(ENTRY_WIDTH));

        // Chosen by its line, it opens the file of that name.
        std::string keys;
        for (int k = 0; k < index; ++k) keys += "Down ";
        const std::string path = choose(keys + "Enter");
        EXPECT_EQ(path, (dir_ / c.name).string());
        Maze expected;
        expected.fill(static_cast<std::uint8_t>(i));
        repair_maze(expected);
        read_maze_file(path);
        EXPECT_EQ(current_maze, expected);
    }
    // A long directory name keeps its backslash within the width.
    fs::create_directory("a_directory_with_a_long_name");
    EXPECT_EQ(list_directory(MAZE_PATTERN).entries[2].shown, "a_direct~ame\\");
}

TEST_F(ChooserListing, MovesUpAndIntoDirectoriesAndComesBack) {
    fs::create_directories("start/SUB");
    touch("UP.MAZ", 1);
    touch("start/HERE.MAZ", 2);
    touch("start/SUB/IN.MAZ", 3);
    fs::current_path("start");
    const fs::path start = fs::current_path();
    struct Case {
        std::string keys;
        std::string path; // relative to the test folder, empty for none
    };
    const std::vector<Case> cases = {
        // start: .\ ..\ SUB\ HERE.MAZ
        {"Down Down Down Enter", "start/HERE.MAZ"},
        {"Enter Down Down Down Enter", "start/HERE.MAZ"}, // ".\" lists the same again
        // the test folder: .\ ..\ start\ UP.MAZ
        {"Down Enter Down Down Down Enter", "UP.MAZ"},
        // SUB: .\ ..\ IN.MAZ
        {"Down Down Enter Down Down Enter", "start/SUB/IN.MAZ"},
        {"Down Down Enter Down Enter Down Down Enter Down Down Enter", "start/SUB/IN.MAZ"},
        {"Down Down Enter Esc", ""},
        {"Down Enter Down Enter Esc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string path = choose(c.keys);
        EXPECT_EQ(path, c.path.empty() ? std::string() : (dir_ / c.path).string());
        EXPECT_EQ(fs::current_path(), start);
    }
}

} // namespace
