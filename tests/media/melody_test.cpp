// Melody files: note names, the scan of entries, repeats and the key that ends a melody.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "media/sound.h"
#include "pc/clock.h"
#include "pc/keyboard.h"
#include "support/test_support.h"

namespace {

// A tone is set by a whole divisor of 1193180, so the frequency heard differs from the one asked
// for: 3951 gives divisor 301, which rounds back to 3964. A frequency of 0 would divide by zero.
int sounded_hz(int frequency_hz) {
    const int divisor = 1193180 / frequency_hz;
    return (1193180 + divisor / 2) / divisor;
}

// "FREQUENCY DURATION" of each tone sounded, without its start.
std::vector<std::string> sounded() {
    std::vector<std::string> out;
    // Cuts up to the first space: "0 440 100" becomes "440 100".
    for (const std::string& entry : test::tones()) out.push_back(entry.substr(entry.find(' ') + 1));
    return out;
}

int start_of(const std::string& entry) {
    return std::stoi(entry.substr(0, entry.find(' ')));
}

std::string note(int frequency_hz, int duration_ms) {
    return std::to_string(sounded_hz(frequency_hz)) + " " + std::to_string(duration_ms);
}

void send_stdout_to_stderr() {
    // Text still buffered must go out first, or it would land in standard error ahead of the
    // message and break the match at ^.
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

class Melody : public testing::Test {
  protected:
    void SetUp() override { dir_ = test::temp_dir(); }
    std::string melody(const std::string& content) {
        const std::string path = dir_ + "/TUNE" + std::to_string(count_++) + ".MUS";
        // Binary mode keeps CR LF as written, and the temporary stream closes at the end of this
        // statement, so the file is complete before it is played.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string dir_;
    // Numbers the files, so a test that writes several gets a new name for each.
    int count_ = 0;
};

TEST(NoteFrequency, LetterAndOctaveDigit) {
    struct Case {
        const char* token;
        int hz;
    };
    // A missing octave digit, another character in its place or a digit above 5 means octave 3:
    // "C#3", "B6" and "G9" all sound there. Lower case and unknown letters give 0.
    const Case cases[] = {
        {"C", 523},   {"C#3", 523}, {"C3", 523},  {"A2", 440},  {"G0", 97},  {"E1", 164},
        {"B5", 3951}, {"A", 880},   {"D4", 1174}, {"F5", 2793}, {"B6", 987}, {"Ex", 659},
        {"G9", 783},  {"C0", 65},   {"a2", 0},    {"H2", 0},    {"#", 0},    {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(note_frequency(c.token), c.hz) << c.token;
}

TEST_F(Melody, PlaysEachEntryOnce) {
    test::boot("");
    play_melody(melody("C\t100\nA2\t200\nG0\t50\n"), 1);
    // The last note asks for 50 ms but sounds for 75, the shortest duration.
    EXPECT_EQ(sounded(), (std::vector<std::string>{note(523, 100), note(440, 200), note(97, 75)}));
    ASSERT_EQ(test::tones().size(), 3u);
    EXPECT_EQ(start_of(test::tones()[0]), 0);
    EXPECT_GE(start_of(test::tones()[1]), 100);
    EXPECT_LT(start_of(test::tones()[1]), 110);
}

TEST_F(Melody, ScanOfOddFiles) {
    struct Case {
        const char* what;
        const char* content;
        std::vector<std::string> notes;
    };
    // Durations are taken as signed 16-bit numbers and then raised to at least 75: 70000 - 65536 =
    // 4464 stays, while 40000 becomes -25536 and so 75. When no number follows a note, the text
    // found there is read as the next note: in "A2 x1 C 80" both A2 and x1 fail, then C gets 80.
    const Case cases[] = {
        {"no final newline", "A2 100", {note(440, 100)}},
        {"spaces, blank lines and CR LF",
         "  \n\n A2   100 \r\n\r\n\tC\t\t90\r\n",
         {note(440, 100), note(523, 90)}},
        {"one entry over two lines", "A2\n\n100\n", {note(440, 100)}},
        {"unknown notes rest", "H2 100\na2 100\n?? 100\nB5 80\n", {note(3951, 80)}},
        {"duration of 32768 and more",
         "A2 32768\nA2 65535\nA2 40000\n",
         {note(440, 75), note(440, 75), note(440, 75)}},
        {"durations wrap at 16 bits", "A2 70000\nA2 131172\n", {note(440, 4464), note(440, 100)}},
        {"a sign is taken", "A2 -5\nA2 +90\n", {note(440, 75), note(440, 90)}},
        {"long tokens keep three characters",
         "A2XYZ 100\nBBBBBBBBBBBBBBBBBBBBBBBB 90\n",
         {note(440, 100), note(987, 90)}},
        {"missing duration skips the entry", "A2\nC 100\n", {note(523, 100)}},
        {"token at the end", "A2 100\nB", {note(440, 100)}},
        {"number glued to the next token", "A2 100C2 90\n", {note(440, 100), note(261, 90)}},
        {"text where a number should be", "A2 x1 C 80\n", {note(523, 80)}},
        {"lone sign", "A2 - 80\n", {}},
        {"empty", "", {}},
        {"white space only", " \n\t\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Booted again for each case, so that the tones compared are those of this case alone.
        test::boot("");
        play_melody(melody(c.content), 1);
        EXPECT_EQ(sounded(), c.notes);
    }
}

TEST_F(Melody, RestLastsItsDuration) {
    test::boot("");
    play_melody(melody("X 200\nA2 100\n"), 1);
    ASSERT_EQ(test::tones().size(), 1u);
    // The unknown note makes no tone but still takes its 200 ms, so the only tone starts after it.
    EXPECT_GE(start_of(test::tones()[0]), 200);
    EXPECT_LT(start_of(test::tones()[0]), 210);
}

TEST_F(Melody, EmptyFilePlayedOnceReturnsAtOnce) {
    test::boot("");
    play_melody(melody(""), 1);
    EXPECT_TRUE(test::tones().empty());
    EXPECT_LE(pc::clock_ms(), 1);
}

TEST_F(Melody, EmptyFileRepeatedWaitsForAKeyAndDropsIt) {
    test::boot("wait:500 x");
    play_melody(melody(""), 0);
    EXPECT_TRUE(test::tones().empty());
    // With no notes to pass the time, the clock can only reach 500 through the wait for the key.
    EXPECT_GE(pc::clock_ms(), 500);
    EXPECT_TRUE(pc::key_buffer_empty());
}

TEST_F(Melody, RepeatsUntilAKeyAndDropsIt) {
    test::boot("wait:250 x");
    play_melody(melody("A2 100\n"), 0);
    // The key comes during the third note, which still plays to its end.
    EXPECT_EQ(sounded(), (std::vector<std::string>(3, note(440, 100))));
    EXPECT_TRUE(pc::key_buffer_empty());
}

TEST_F(Melody, KeyDuringANoteEndsTheMelodyAfterIt) {
    const std::string tune = melody("C 500\nD 500\nE 500\n");
    test::boot("wait:100 x");
    // The key arrives at 100 ms, inside the first note, and is noticed once that note ends at 500,
    // so D and E are not played.
    play_melody(tune, 1);
    EXPECT_EQ(sounded(), (std::vector<std::string>{note(523, 500)}));
    ASSERT_TRUE(pc::key_waiting()); // the key stays for the caller
    EXPECT_EQ(pc::read_code(), 'x');

    test::boot("wait:100 Right");
    play_melody(tune, 0);
    EXPECT_EQ(sounded(), (std::vector<std::string>{note(523, 500)}));
    EXPECT_TRUE(pc::key_buffer_empty()); // both codes of the extended key are read
}

TEST_F(Melody, RepeatingThroughALongWaitStillEndsWhenKeysRunOut) {
    // A wait of 24.8 virtual days, then no key: the title melody's loop must still come to
    // "no more keys" rather than play on for ever.
    const std::string tune = melody("A2 32767\n");
    // The wait lasts about 65538 notes of 32767 ms, the longest duration that stays positive. If
    // the loop never ended, the alarm would kill the child by a signal, which does not count as
    // exit code 3.
    EXPECT_EXIT(
        {
            alarm(60);
            test::boot("wait:2147483647");
            play_melody(tune, 0);
        },
        testing::ExitedWithCode(3), "headless: no more keys");
}

TEST_F(Melody, MissingFileStops) {
    test::boot("");
    // The fixture writes only TUNE files, so this name does not exist in the directory.
    const std::string missing = dir_ + "/GOAL.MUS";
    EXPECT_EXIT(
        {
            send_stdout_to_stderr();
            play_melody(missing, 1);
        },
        testing::ExitedWithCode(1), "^Error : Can't open file " + missing + " !!!\a\n$");
}

} // namespace
