// A temporary working folder for the maze commands: the run folder's data files linked
// in, an empty MAZ, and the process's current directory moved there for the test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "maze/maze.h"
#include "support/test_support.h"

namespace maze_test {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

inline std::vector<std::uint8_t> bytes_of(const Maze& maze) {
    return {maze.begin(), maze.end()};
}

inline int bells() {
    int n = 0;
    for (const std::string& line : test::tones()) n += line.find(" bell ") != std::string::npos;
    return n;
}

class Folder : public ::testing::Test {
  protected:
    // with_data: link the data files of the run folder (pictures, fonts, templates,
    // help texts) and make an empty MAZ; otherwise the folder starts empty.
    void enter(bool with_data) {
        home_ = fs::current_path();
        dir_ = fs::canonical(test::temp_dir());
        if (with_data) {
            for (const fs::directory_entry& entry : fs::directory_iterator(test::run_dir()))
                if (entry.is_regular_file())
                    fs::create_symlink(entry.path(), dir_ / entry.path().filename());
            fs::create_directory(dir_ / "MAZ");
        }
        fs::current_path(dir_);
    }
    void TearDown() override {
        if (!home_.empty()) fs::current_path(home_);
    }

    fs::path home_;
    fs::path dir_;
};

} // namespace maze_test
