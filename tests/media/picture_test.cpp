// Loading picture files whole into memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "media/picture.h"
#include "pc/dos.h"
#include "support/test_support.h"

namespace {

void write_bytes(const std::string& path, const Picture& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// The fatal stop prints on standard output; the death test reads standard error.
void send_stdout_to_stderr() {
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

// A 10 x 3 picture: B = 2 bytes per plane strip, 4 + 4 * 2 * 3 = 28 bytes.
Picture small_picture() {
    Picture p = {10, 0, 3, 0};
    for (int i = 0; i < 24; ++i) p.push_back(static_cast<std::uint8_t>(0x11 * i));
    return p;
}

class PictureFiles : public testing::Test {
  protected:
    void SetUp() override {
        test::boot("");
        dir_ = test::temp_dir();
    }
    std::string dir_;
};

TEST_F(PictureFiles, LoadsTheWholeFileUnderAnySpellingOfItsName) {
    write_bytes(dir_ + "/CURSOR.PIC", small_picture());
    EXPECT_EQ(load_picture(dir_ + "/cursor.pic"), small_picture());
}

TEST_F(PictureFiles, TwoLoadsGiveIndependentBuffers) {
    write_bytes(dir_ + "/HWALL.PIC", small_picture());
    Picture first = load_picture(dir_ + "/hwall.pic");
    const Picture second = load_picture(dir_ + "/hwall.pic");
    ASSERT_EQ(first, second);
    EXPECT_NE(first.data(), second.data());
    first[4] ^= 0xFF;
    EXPECT_EQ(second, small_picture());
}

TEST_F(PictureFiles, OddFilesLoadAsTheyAre) {
    // Width 0 (nothing to draw), a header alone, less than a header, nothing at all, rows
    // missing, and bytes after the rows: put_image decides what it draws of them.
    const Picture cases[] = {
        {0, 0, 5, 0, 1, 2, 3},
        {10, 0, 3, 0},
        {10, 0},
        {},
        {10, 0, 3, 0, 0xFF, 0xFF},
        [] {
            Picture p = small_picture();
            p.insert(p.end(), 100, 0xAB);
            return p;
        }(),
    };
    for (const Picture& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        write_bytes(dir_ + "/ODD.PIC", bytes);
        EXPECT_EQ(load_picture(dir_ + "/odd.pic"), bytes);
    }
}

TEST_F(PictureFiles, LargestFileLoadsWhole) {
    Picture big(65535, 0x5A);
    big[0] = 0xFF;
    big[65534] = 0x01;
    write_bytes(dir_ + "/BIG.PIC", big);
    EXPECT_EQ(load_picture(dir_ + "/BIG.PIC"), big);
}

TEST_F(PictureFiles, MissingFileStopsWithTheNameAsGiven) {
    EXPECT_EXIT(
        {
            send_stdout_to_stderr();
            pc::dos::change_directory(dir_);
            load_picture("head.pic");
        },
        testing::ExitedWithCode(1), "^Error : Can't open file head\\.pic !!!\a\n$");
}

TEST_F(PictureFiles, FileTooLongForThePictureLayoutStops) {
    // 65536 bytes would wrap to an empty buffer in 16 bits: refused like a missing file.
    write_bytes(dir_ + "/HUGE.PIC", Picture(65536, 0x11));
    EXPECT_EXIT(
        {
            send_stdout_to_stderr();
            pc::dos::change_directory(dir_);
            load_picture("huge.pic");
        },
        testing::ExitedWithCode(1), "^Error : Can't open file huge\\.pic !!!\a\n$");
}

} // namespace
