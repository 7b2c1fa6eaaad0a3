// Writing files into a folder by name: the folder made when missing, a file replaced whole,
// a link planted in a file's place refused, and a folder that cannot be made named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/folder_writer.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

TEST(FolderWriter, CreatesAndReplacesFilesInAFolderItMakes) {
    const std::string dir = test::temp_dir() + "/made/here";
    const base::FolderWriter writer(dir);
    ASSERT_TRUE(writer.ok()) << writer.error();
    std::string why;
    EXPECT_TRUE(writer.write("A.MAZ", "a longer first version", why)) << why;
    EXPECT_TRUE(writer.write("A.MAZ", "second", why)) << why;
    EXPECT_EQ(test::read_file(dir + "/A.MAZ"), "second");
}

TEST(FolderWriter, NeverWritesThroughAPlantedLink) {
    const std::string dir = test::temp_dir();
    std::ofstream(dir + "/victim") << "kept";
    fs::create_directories(dir + "/out");
    fs::create_symlink(dir + "/victim", dir + "/out/A.MAZ");
    const base::FolderWriter writer(dir + "/out");
    std::string why;
    EXPECT_FALSE(writer.write("A.MAZ", "bytes", why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(test::read_file(dir + "/victim"), "kept");
}

TEST(FolderWriter, AFolderThatCannotBeMadeSaysWhy) {
    const std::string dir = test::temp_dir();
    std::ofstream(dir + "/file") << "x";
    const base::FolderWriter writer(dir + "/file/sub");
    EXPECT_FALSE(writer.ok());
    EXPECT_EQ(writer.error(), "Not a directory");
}
