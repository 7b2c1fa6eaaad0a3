// A hosted run's lines for standard error, kept while the runs before it are written: in
// memory, and past a megabyte in a temporary file, so that a mouse that writes much to its
// standard error costs no memory while it waits.
#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosted/mouse_host.h"

class ErrorSpool : public hosted::ErrorLines {
  public:
    void line(std::string_view text) override;
    void ignored(const std::string& kind, const std::string& report) override;

    // Hands the lines on in the order they came: text as it was, the lines without a reply
    // as their kind and report.
    void replay(const std::function<void(std::string_view)>& text,
                const std::function<void(const std::string&, const std::string&)>& ignored);

  private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // Text kept in memory or at [offset, offset + size) of the file; or a line without a reply.
    struct entry {
        std::string text;
        long offset = -1;
        std::size_t size = 0;
        std::string kind, report;
    };
    void keep_text();

    std::vector<entry> entries_;
    std::string text_; // the text since the last entry
    std::size_t in_memory_ = 0;
    std::unique_ptr<std::FILE, FileCloser> file_;
};
