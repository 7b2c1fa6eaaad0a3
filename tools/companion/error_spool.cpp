// Keeping a run's standard error until its turn.
#include "tools/companion/error_spool.h"

namespace {

constexpr std::size_t MEMORY_BYTES = 1 << 20;
constexpr std::size_t CHUNK_BYTES = 64 * 1024;

} // namespace

void ErrorSpool::line(std::string_view text) {
    text_.append(text);
    if (text_.size() >= CHUNK_BYTES) keep_text();
}

void ErrorSpool::ignored(const std::string& kind, const std::string& report) {
    keep_text();
    entry e;
    e.kind = kind;
    e.report = report;
    entries_.push_back(std::move(e));
}

void ErrorSpool::keep_text() {
    if (text_.empty()) return;
    entry e;
    if (in_memory_ + text_.size() > MEMORY_BYTES && !file_) file_.reset(std::tmpfile());
    if (in_memory_ + text_.size() > MEMORY_BYTES && file_) {
        std::fseek(file_.get(), 0, SEEK_END);
        e.offset = std::ftell(file_.get());
        e.size = text_.size();
        // Written whole or not at all: what cannot be kept is dropped.
        if (std::fwrite(text_.data(), 1, text_.size(), file_.get()) != text_.size()) e.size = 0;
        text_.clear();
    } else {
        in_memory_ += text_.size();
        e.text = std::move(text_);
        text_ = std::string();
    }
    entries_.push_back(std::move(e));
}

void ErrorSpool::replay(
    const std::function<void(std::string_view)>& text,
    const std::function<void(const std::string&, const std::string&)>& ignored) {
    keep_text();
    std::string chunk;
    for (const entry& e : entries_) {
        if (!e.kind.empty()) {
            ignored(e.kind, e.report);
        } else if (e.offset < 0) {
            text(e.text);
        } else if (e.size > 0) {
            chunk.resize(e.size);
            std::fseek(file_.get(), e.offset, SEEK_SET);
            chunk.resize(std::fread(chunk.data(), 1, e.size, file_.get()));
            text(chunk);
        }
    }
    entries_.clear();
    file_.reset();
}
