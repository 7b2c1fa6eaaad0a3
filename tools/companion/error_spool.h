// A hosted run's lines for standard error, kept in memory while the runs before it are
// written: the host passes on at most a megabyte of a mouse's own lines per run.
#pragma once
#include <functional>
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
    // Text, or a line without a reply.
    struct Entry {
        std::string text;
        std::string kind, report;
    };

    std::vector<Entry> entries_;
};
