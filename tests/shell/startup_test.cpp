// Start-up: the banner, the video check and the data-file check, run on the real program.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string banner = "Quorvan\n"
                           "A micromouse contest simulator for the 16 x 16 classic maze\n\n"
                           "Please wait while loading\n\n"
                           "Checking Video System\n";

// A copy of the run folder that a test may break.
std::string copy_of_run_folder() {
    const std::string dir = test::temp_dir();
    fs::copy(test::run_dir(), dir, fs::copy_options::recursive);
    return dir;
}

// Removes the entry of the folder whose name matches without regard to case, as the
// program's file names do.
void remove_entry(const std::string& dir, const std::string& name) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        if (lower(entry.path().filename().string()) == lower(name)) fs::remove_all(entry.path());
}

test::ProgramResult start(const std::string& dir, std::vector<std::string> env = {}) {
    return test::run_program(dir + "/quorvan", {}, env, dir);
}

TEST(Startup, BannerThenVideoLinesWhenAllFilesAreThere) {
    const std::string dir = copy_of_run_folder();
    const test::ProgramResult r = start(dir, {"QUORVAN_KEYS=Enter"});
    EXPECT_EQ(r.out.substr(0, banner.size()), banner);
    EXPECT_NE(r.out.find("Video Graphics Array (VGA) Adaptor Detected\n"
                         "Analog Monitor Detected\n"),
              std::string::npos);
    EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
}

TEST(Startup, FailedVideoCheckPrintsBothLinesWithoutBell) {
    const std::string dir = copy_of_run_folder();
    const test::ProgramResult r = start(dir, {"QUORVAN_VGA=0"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, banner + "Video Graphics Array (VGA) Adaptor NOT Detected\n"
                              "Analog Monitor NOT Detected\n");
}

TEST(Startup, NoDisplayMeansNoVga) {
    // With no display to open, SDL falls back on drivers that show nothing: the check
    // must fail as on a PC without VGA, not go on in a window nobody can see.
    const std::string dir = copy_of_run_folder();
    const std::string no_sessions = test::temp_dir(); // no Wayland socket either
    for (const std::string driver : {"", "offscreen", "dummy"}) {
        SCOPED_TRACE("SDL_VIDEODRIVER=" + driver);
        std::vector<std::string> command = {"20",
                                            "env",
                                            "-u",
                                            "DISPLAY",
                                            "-u",
                                            "WAYLAND_DISPLAY",
                                            "-u",
                                            "SDL_VIDEODRIVER",
                                            "-u",
                                            "QUORVAN_HOST",
                                            "XDG_RUNTIME_DIR=" + no_sessions};
        if (!driver.empty()) command.push_back("SDL_VIDEODRIVER=" + driver);
        command.push_back(dir + "/quorvan");
        const test::ProgramResult r = test::run_program("timeout", command, {}, dir);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.out, banner + "Video Graphics Array (VGA) Adaptor NOT Detected\n"
                                  "Analog Monitor NOT Detected\n");
        EXPECT_NE(r.err.find("display"), std::string::npos) << r.err;
    }
}

TEST(Startup, FirstMissingDataFileIsNamed) {
    // Entries late in the list: everything before them has been tested.
    struct Case {
        const char* remove;
        const char* shown;
    } cases[] = {
        {"MAZ", ".\\MAZ"},
        {"HLINE.PIC", "HLINE.PIC"},
        {"mouse330.pic", "mouse330.pic"},
        {"grid15.grd", "grid15.grd"},
        {"GENMAZE.DAT", "GENMAZE.DAT"},
        {"GETFILE.HLP", "GETFILE.HLP"},
    };
    for (const Case& c : cases) {
        const std::string dir = copy_of_run_folder();
        remove_entry(dir, c.remove);
        const test::ProgramResult r = start(dir, {"QUORVAN_KEYS=Enter"});
        EXPECT_EQ(r.exit_code, 1) << c.remove;
        const std::string message = std::string("Error : Can't find file ") + c.shown + " !!!\a\n";
        ASSERT_GE(r.out.size(), message.size()) << c.remove;
        EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message) << c.remove;
    }
}

TEST(Startup, TitleScreenFilesFailBeforeTheDataFileCheck) {
    // The title screen opens these itself, after the video check and before the list is
    // tested, so their own messages come (with the names the title screen uses).
    struct Case {
        const char* remove;
        const char* message;
    } cases[] = {
        {"head.pic", "Error : Can't open file head.pic !!!"},
        {"word.pic", "Error : Can't open file word.pic !!!"},
        {"ROMAN.FON", "Error : Can't register fonts !!!"},
        {"BLUE.MUS", "Error : Can't open file BLUE.MUS !!!"},
    };
    for (const Case& c : cases) {
        const std::string dir = copy_of_run_folder();
        remove_entry(dir, c.remove);
        const test::ProgramResult r = start(dir, {"QUORVAN_KEYS=Enter"});
        EXPECT_EQ(r.exit_code, 1) << c.remove;
        EXPECT_EQ(r.out.substr(banner.size()), "Video Graphics Array (VGA) Adaptor Detected\n"
                                               "Analog Monitor Detected\n" +
                                                   std::string(c.message) + "\a\n")
            << c.remove;
    }
}

TEST(Startup, MazeDirectoryPassesAsADirectoryAndHelpViewerIsOptional) {
    const std::string dir = copy_of_run_folder();
    fs::remove(dir + "/help");
    const test::ProgramResult r = start(dir, {"QUORVAN_KEYS=Enter"});
    EXPECT_EQ(r.out.find("!!!"), std::string::npos) << r.out;
}

} // namespace
