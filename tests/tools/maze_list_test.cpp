// The list of a batch's files: folders in the order of their names with hidden files and
// folders left out, the arguments in their order, what a folder that gives nothing says, and
// parts that put together are the whole list, for folders small and large.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/companion/maze_list.h"

namespace fs = std::filesystem;

namespace {

struct Listed {
    std::vector<std::string> paths, names;
    std::size_t first = 0;
    std::string err;
    bool failed = false;
};

Listed list(const std::vector<std::string>& args, Shard part = {}) {
    Listed l;
    std::ostringstream err;
    const MazeList maze_list(args, part, err, l.failed);
    for (std::size_t k = 0; k < maze_list.size(); ++k) {
        l.paths.push_back(maze_list.path(k));
        l.names.push_back(maze_list.name(k));
    }
    l.first = maze_list.first();
    l.err = err.str();
    return l;
}

void touch(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "";
}

} // namespace

TEST(MazeList, FoldersInNameOrderArgumentsAsGiven) {
    const std::string dir = test::temp_dir();
    fs::create_directories(dir + "/set/sub");
    for (const char* name : {"b.MAZ", "A.MAZ", "a.MAZ", "\xc3\x89.MAZ", "B 2.MAZ", ".hidden"})
        touch(dir + "/set/" + name);
    touch(dir + "/set/sub/deep.MAZ");
    fs::create_symlink(dir + "/set/A.MAZ", dir + "/set/link.MAZ");
    fs::create_directories(dir + "/empty");
    touch(dir + "/empty/.only_hidden");

    const Listed l = list({dir + "/set/", "loose.MAZ", dir + "/empty", dir + "/set"});
    // Byte order: capitals before small letters, UTF-8 after ASCII; links to files count.
    const std::vector<std::string> set = {"A.MAZ", "B 2.MAZ",  "a.MAZ",
                                          "b.MAZ", "link.MAZ", "\xc3\x89.MAZ"};
    std::vector<std::string> names = set;
    names.push_back("loose.MAZ");
    names.insert(names.end(), set.begin(), set.end());
    EXPECT_EQ(l.names, names);
    EXPECT_EQ(l.paths.front(), dir + "/set/A.MAZ"); // one separator after a trailing one
    EXPECT_EQ(l.paths[set.size()], "loose.MAZ");
    EXPECT_EQ(l.paths.back(), dir + "/set/\xc3\x89.MAZ");
    EXPECT_TRUE(l.failed);
    EXPECT_EQ(l.err, "quorvan-sim: " + dir + "/empty: no files in the folder\n");
}

// A part of a folder with more names than the list samples is picked out of a second listing
// of it: the parts must still be the whole list's, cut where shard_range cuts it.
TEST(MazeList, PartsPutTogetherAreTheWholeList) {
    const std::string dir = test::temp_dir();
    fs::create_directories(dir + "/large");
    fs::create_directories(dir + "/small");
    constexpr int LARGE = 20000;
    char name[32];
    for (int i = 0; i < LARGE; ++i) {
        // Names sharing long runs of their bytes, as generated collections have.
        std::snprintf(name, sizeof name, "%03d%05d.MAZ", 10 + i % 91, (i * 7919) % 65536);
        touch(dir + "/large/" + name);
    }
    for (const char* small : {"x.MAZ", "y.MAZ", "z.MAZ"}) touch(dir + "/small/" + small);
    const std::vector<std::string> args = {"one.MAZ", dir + "/small", dir + "/large",
                                           dir + "/small", "two.MAZ"};
    const Listed whole = list(args);
    ASSERT_FALSE(whole.failed) << whole.err;
    ASSERT_EQ(whole.paths.size(), LARGE + 8u);
    EXPECT_TRUE(std::is_sorted(whole.names.begin() + 4, whole.names.begin() + 4 + LARGE));

    for (const std::size_t parts : {2u, 7u}) {
        std::vector<std::string> joined;
        for (std::size_t k = 1; k <= parts; ++k) {
            const Listed part = list(args, Shard{k, parts});
            EXPECT_EQ(part.first, joined.size()) << k << "/" << parts;
            joined.insert(joined.end(), part.paths.begin(), part.paths.end());
        }
        EXPECT_TRUE(joined == whole.paths) << parts << " parts";
    }
    // Small parts anywhere in the large folder, and at the edges of the arguments.
    for (const std::size_t k : {1u, 2u, 500u, 999u, 1000u}) {
        const Listed part = list(args, Shard{k, 1000});
        const auto [first, last] = shard_range(whole.paths.size(), Shard{k, 1000});
        EXPECT_EQ(part.first, first);
        EXPECT_TRUE(part.paths == std::vector<std::string>(whole.paths.begin() + first,
                                                           whole.paths.begin() + last))
            << k;
    }
}

// Rows and transcripts are named by the list: two files of one name, in the folders given or
// named on the command line, are told apart by as much of their paths as it takes, in every
// part alike; the same file named twice stays one name, and the others keep theirs.
TEST(MazeList, NamesThatShareAFileNameAreToldApartByTheirPaths) {
    const std::string dir = test::temp_dir();
    const std::string top = fs::path(dir).filename().string();
    for (const char* folder : {"a", "b", "x/a", "y/a"}) fs::create_directories(dir + "/" + folder);
    for (const char* file :
         {"a/X.MAZ", "a/Y.MAZ", "b/X.MAZ", "b/Z.MAZ", "x/a/W.MAZ", "y/a/W.MAZ", "W.MAZ"})
        touch(dir + "/" + file);
    const std::string a = dir + "/a", b = dir + "/b";
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> names;
    } cases[] = {
        {{a + "/X.MAZ", b + "/X.MAZ"}, {"a/X.MAZ", "b/X.MAZ"}},
        {{a, b}, {"a/X.MAZ", "Y.MAZ", "b/X.MAZ", "Z.MAZ"}},
        {{a, b + "/X.MAZ"}, {"a/X.MAZ", "Y.MAZ", "b/X.MAZ"}},
        {{dir + "/x/a/W.MAZ", dir + "/y/a/W.MAZ"}, {"x/a/W.MAZ", "y/a/W.MAZ"}},
        // One path the end of the other's: the shorter takes in the folder above it.
        {{dir + "/W.MAZ", dir + "/x/a/W.MAZ"}, {top + "/W.MAZ", "a/W.MAZ"}},
        {{a + "/X.MAZ", a + "/../a/X.MAZ", a}, {"X.MAZ", "X.MAZ", "X.MAZ", "Y.MAZ"}},
        {{a, a + "/Y.MAZ", b + "/Z.MAZ"}, {"X.MAZ", "Y.MAZ", "Y.MAZ", "Z.MAZ"}},
    };
    for (const auto& c : cases) {
        const Listed whole = list(c.args);
        ASSERT_FALSE(whole.failed) << whole.err;
        EXPECT_EQ(whole.names, c.names) << c.args.front();
        std::vector<std::string> joined;
        for (std::size_t k = 1; k <= 3; ++k) {
            const Listed part = list(c.args, Shard{k, 3});
            joined.insert(joined.end(), part.names.begin(), part.names.end());
        }
        EXPECT_EQ(joined, whole.names) << c.args.front();
    }
}
