// The DOS shell: the interactive shell named by SHELL on the terminal, its messages when
// it is missing or cannot run, and the data files tested again afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "pc/keyboard.h"
#include "pc/video.h"
#include "shell/child_programs.h"
#include "support/test_support.h"
#include "ui/graphics.h"

namespace fs = std::filesystem;

namespace {

const std::string TYPE_EXIT = "Type EXIT to return to Quorvan";
const std::string PRESS_KEY = "Press any key to continue . . .";

// A working folder holding every data file by name (only their existence is tested),
// and a place for the test's shells.
class DosShell : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = fs::current_path();
        if (const char* shell = std::getenv("SHELL")) saved_shell_ = shell;
        dir_ = test::temp_dir();
        tools_ = test::temp_dir();
        fs::create_directory(dir_ + "/MAZ");
        std::vector<std::string> names = {
            "QUORVAN",   "ROMAN.FON",   "HEAD.PIC",     "WORD.PIC",    "NAME1.PIC",  "NAME2.PIC",
            "HLINE.PIC", "VLINE.PIC",   "CURSOR.PIC",   "HWALL.PIC",   "VWALL.PIC",  "GOAL.MUS",
            "BLUE.MUS",  "NEWMAZE.DAT", "GENMAZE.DAT",  "GENERAL.HLP", "INTRO.HLP",  "MAZE.HLP",
            "MOUSE.HLP", "RULES.HLP",   "GETYESNO.HLP", "GETJUN.HLP",  "GETFILE.HLP"};
        for (int degrees = 0; degrees <= 330; degrees += 30)
            names.push_back("mouse" + std::to_string(degrees) + ".pic");
        for (int walls = 0; walls <= 15; ++walls)
            names.push_back("grid" + std::to_string(walls) + ".grd");
        for (const std::string& name : names) std::ofstream(dir_ + "/" + name) << "x";
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(home_);
        if (saved_shell_)
            setenv("SHELL", saved_shell_->c_str(), 1);
        else
            unsetenv("SHELL");
    }

    // A shell of the test's own: a script run as the interactive shell would be.
    std::string script(const std::string& name, const std::string& body, bool executable = true) {
        const std::string path = tools_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        chmod(path.c_str(), executable ? 0755 : 0644);
        return path;
    }

    // Runs the DOS shell from the text desktop.
    static void run_shell(const std::optional<std::string>& shell, const std::string& keys) {
        if (shell)
            setenv("SHELL", shell->c_str(), 1);
        else
            unsetenv("SHELL");
        test::boot(keys);
        EXPECT_EQ(set_video_mode(MODE_TEXT), 1);
        shell_to_dos();
    }

    // What it wrote to the terminal.
    static std::string shell_out(const std::optional<std::string>& shell, const std::string& keys) {
        testing::internal::CaptureStdout();
        run_shell(shell, keys);
        return testing::internal::GetCapturedStdout();
    }

    fs::path home_;
    std::optional<std::string> saved_shell_;
    std::string dir_;
    std::string tools_;
};

TEST_F(DosShell, MessagesOnTheTerminalForEachShell) {
    const std::string cannot = TYPE_EXIT + "Cannot shell to DOS !!!\n\a" + PRESS_KEY;
    struct Case {
        std::optional<std::string> shell;
        std::string out;
        bool takes_key;
    } cases[] = {
        {std::nullopt, "Cannot find COMMAND.COM !!!\n\a" + PRESS_KEY, true},
        // The shell's own output goes on after the line, on the same line. It gets no
        // arguments, starts in the program's directory, and a directory it changes to
        // is its own.
        {script("talks", "echo \"here with $# arguments in $(pwd -P)\"\ncd /\n"),
         TYPE_EXIT + "here with 0 arguments in " + fs::current_path().string() + "\n", false},
        // A shell that fails on its own has still run.
        {script("fails", "exit 5\n"), TYPE_EXIT, false},
        {tools_ + "/nowhere", cannot, true},
        {script("plain", "exit 0\n", false), cannot, true},
        {std::string(), cannot, true},
    };
    for (const Case& c : cases) {
        const std::string label = c.shell ? "SHELL=" + *c.shell : "SHELL unset";
        EXPECT_EQ(shell_out(c.shell, "a b"), c.out) << label;
        EXPECT_EQ(pc::read_code(), c.takes_key ? 'b' : 'a') << label;
        EXPECT_EQ(fs::current_path(), fs::path(dir_)) << label;
        // The window stays with the terminal until the desktop is drawn again.
        EXPECT_EQ(pc::current_mode(), pc::MODE_STARTUP) << label;
    }
}

TEST_F(DosShell, AFileLostDuringTheShellEndsTheProgram) {
    // Not in a test folder: the ending program removes those as it exits.
    const std::string out =
        (fs::temp_directory_path() / ("quorvan-shell-" + std::to_string(getpid()))).string();
    const std::string shell = script("loses", "rm GENMAZE.DAT\n");
    EXPECT_EXIT(
        {
            if (std::freopen(out.c_str(), "w", stdout)) run_shell(shell, "");
        },
        testing::ExitedWithCode(1), "");
    std::ifstream in(out);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    fs::remove(out);
    EXPECT_EQ(written, TYPE_EXIT + "Error : Can't find file GENMAZE.DAT !!!\a\n");
}

} // namespace
