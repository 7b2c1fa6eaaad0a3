// The process side of a hosted run: pipes, limits, standard error and the transcript.
#include "hosted/mouse_host.h"

#include <algorithm>

#include "base/terminal_text.h"
#include "hosted/mms_clock.h"
#include "hosted/mms_pacing.h"

namespace hosted {
namespace {

constexpr std::size_t READ_CHUNK = 64 * 1024;
// Replies a mouse has not read yet are kept up to this much; beyond it nothing more is read
// from the mouse until it reads, so a mouse that never reads cannot grow them for ever.
constexpr std::size_t MAX_UNREAD_REPLIES = 64 * 1024 * 1024;
// Bytes read from one stream in one pump, so that the window keeps its frames.
constexpr std::size_t PUMP_BYTES = 1024 * 1024;
constexpr std::size_t MAX_ERROR_LINE = 4096;
// What a run's standard error passes on (its lines as written, the maze's name before
// each), so that a mouse that floods it costs neither the terminal nor the workers' spools
// more; the rest is counted and said.
constexpr std::size_t MAX_ERROR_BYTES = 1 << 20;
constexpr std::size_t MAX_REPORTED_KINDS = 32;
// How soon a run asked to stop from outside ends.
constexpr int STOP_CHECK_MS = 100;

// The mouse's last lines of standard error kept to be shown, and as much of each.
constexpr std::size_t LAST_ERROR_LINES = 8;
constexpr std::size_t LAST_ERROR_CHARACTERS = 120;

// A word shown in a report: at most so many characters, anything unprintable as '?'.
std::string shown_word(std::string_view word, std::size_t most = 40) {
    std::string out;
    for (char ch : word.substr(0, most)) {
        const auto c = static_cast<unsigned char>(ch);
        out.push_back(c >= 0x20 && c < 0x7F ? ch : '?');
    }
    if (word.size() > most) out += "...";
    return out;
}

} // namespace

MouseHost::MouseHost(const Maze& walls, HostOptions options)
    : options_(std::move(options)), session_(walls, options_.max_motions),
      clock_(options_.profile ? *options_.profile
                              : sim::default_profile(walls.width(), walls.height()),
             walls),
      reported_(options_.reported ? *options_.reported : own_reported_), buffer_(READ_CHUNK) {}

MouseHost::~MouseHost() {
    if (started_) base::end_child(child_);
}

bool MouseHost::start(std::string& why) {
    base::ignore_broken_pipes();
    if (!base::start_child(options_.words, options_.folder, child_, why)) return false;
    started_ = true;
    base::guard_child(child_.pid);
    last_line_ = last_pump_ = clock::now();
    return true;
}

IgnoredVerdict admit_ignored(std::set<std::string>& reported, const std::string& kind) {
    // Kinds 1 to 32 are reported. The 33rd is stored as well and gives last; the set then holds
    // 33, so later kinds are dropped and the closing notice comes once.
    if (reported.count(kind) || reported.size() > MAX_REPORTED_KINDS) return IgnoredVerdict::drop;
    reported.insert(kind);
    return reported.size() > MAX_REPORTED_KINDS ? IgnoredVerdict::last : IgnoredVerdict::report;
}

std::string host_report_line(const std::string& maze_name, std::string_view text) {
    std::string out = "quorvan-sim: " + maze_name + ": ";
    out.append(text);
    out.push_back('\n');
    return out;
}

void MouseHost::write_error(const std::string& text) {
    if (options_.errors) {
        options_.errors->line(text);
        return;
    }
    if (options_.before_stderr) options_.before_stderr();
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void MouseHost::forward_error_line() {
    ++error_lines_;
    if (options_.transcript) {
        transcript_line_.assign("# ");
        transcript_line_.append(error_line_);
        transcript_line_.push_back('\n');
        options_.transcript->line(transcript_line_);
    }
    if (options_.mouse_log) {
        transcript_line_.assign(error_line_);
        transcript_line_.push_back('\n');
        options_.mouse_log->line(transcript_line_);
    }
    last_errors_.push_back(shown_word(error_line_, LAST_ERROR_CHARACTERS));
    if (last_errors_.size() > LAST_ERROR_LINES) last_errors_.pop_front();
    if (options_.forward_errors) {
        std::string out = options_.maze_name + ": ";
        out += base::terminal_text(error_line_); // nothing of it drives the terminal
        out.push_back('\n');
        errors_cut_ = errors_cut_ || error_bytes_ + out.size() > MAX_ERROR_BYTES;
        if (errors_cut_) {
            dropped_error_bytes_ += static_cast<std::int64_t>(error_line_bytes_);
        } else {
            error_bytes_ += out.size();
            write_error(out);
        }
    }
    error_line_.clear();
    error_line_bytes_ = 0;
}

std::vector<std::string> MouseHost::last_error_lines() const {
    return std::vector<std::string>(last_errors_.begin(), last_errors_.end());
}

void MouseHost::report(const std::string& text) {
    write_error(host_report_line(options_.maze_name, text));
}

void MouseHost::report_ignored(const LineResult& result, std::string_view line) {
    const std::string kind =
        std::string(result.command) + '\n' + (result.ignored ? result.ignored : result.note);
    if (options_.errors) {
        // The first line of each kind is passed on, which of them are reported is decided over
        // all the runs; twice the kinds that can be reported are enough for that.
        if (own_reported_.count(kind) || own_reported_.size() > 2 * MAX_REPORTED_KINDS) return;
        own_reported_.insert(kind);
        options_.errors->ignored(kind, ignored_report(result, line));
        return;
    }
    switch (admit_ignored(reported_, kind)) {
    case IgnoredVerdict::report:
        report(ignored_report(result, line));
        break;
    case IgnoredVerdict::last:
        report(NO_MORE_REPORTED);
        break;
    case IgnoredVerdict::drop:
        break;
    }
}

std::string MouseHost::ignored_report(const LineResult& result, std::string_view line) {
    std::string text;
    if (!result.ignored) return "'" + shown_word(line) + "': " + result.note;
    if (std::string_view(result.ignored) == "unknown command") {
        text = "unknown command '";
        text += shown_word(result.command);
        text += "'";
    } else {
        text = "'";
        text += shown_word(line);
        text += "': ";
        text += result.ignored;
    }
    return text + " (no reply)";
}

bool MouseHost::on_line(std::string_view line) {
    ++lines_;
    last_line_ = clock::now();
    if (options_.transcript) {
        transcript_line_.assign("> ");
        transcript_line_.append(line);
        transcript_line_.push_back('\n');
        options_.transcript->line(transcript_line_);
    }
    reply_.clear();
    const LineResult result = session_.handle(line, reply_);
    if (result.motion_refused) {
        finish(END_MOTION_LIMIT);
        return false;
    }
    clock_line(clock_, result);
    if (result.ignored || result.note) report_ignored(result, line);
    if (result.replied) awaiting_reply_ = false;
    if (result.unanswered) awaiting_reply_ = true;
    if (!result.replied) return true;
    if (options_.transcript) {
        transcript_line_.assign("< ");
        transcript_line_.append(reply_);
        options_.transcript->line(transcript_line_);
    }
    const bool motion = result.motion.kind != Motion::Kind::none;
    if (motion) tenths_ += motion_tenths(result.motion, options_.speed);
    if (motion && options_.hold_motions) {
        held_motions_.push_back(result.motion);
        held_starts_.push_back(held_.size());
    }
    (held_motions_.empty() ? replies_ : held_) += reply_;
    if (motion && session_.motions() == options_.reset_after) press_reset();
    return true;
}

void MouseHost::press_reset() {
    session_.press_reset();
    if (options_.transcript)
        options_.transcript->line("* Reset pressed after motion " +
                                  std::to_string(session_.motions()) + "\n");
}

void MouseHost::drop_unended_line() {
    const std::string line = lines_in_.take_partial();
    if (line.empty()) return;
    LineResult dropped; // reported once over the runs, as a kind of its own
    dropped.note = "the last line has no line end: not carried out";
    report_ignored(dropped, line);
}

// Releases the oldest held motion's reply and the replies queued behind it, up to the next
// motion's start. With starts 0 and 10, the first 10 bytes of held_ move to replies_ and the
// second start becomes 0. Does nothing when no motion is held.
void MouseHost::motion_shown() {
    if (held_motions_.empty()) return;
    held_motions_.pop_front();
    held_starts_.pop_front();
    const std::size_t upto = held_starts_.empty() ? held_.size() : held_starts_.front();
    replies_.append(held_, 0, upto);
    held_.erase(0, upto);
    for (std::size_t& start : held_starts_) start -= upto;
    last_line_ = clock::now(); // the mouse's silence starts when it has its reply
    write_replies();
}

bool MouseHost::reply_room() const {
    // Held replies count too, so a mouse that sends ahead while its motions wait to be shown is
    // bounded as well.
    return replies_.size() + held_.size() < MAX_UNREAD_REPLIES;
}

void MouseHost::write_replies() {
    std::size_t sent = 0;
    while (child_.input.get() >= 0 && sent < replies_.size()) {
        const long put =
            base::write_some(child_.input.get(), replies_.data() + sent, replies_.size() - sent);
        if (put < 0) { // the mouse closed its input: what it would read is dropped
            child_.input.close();
            break;
        }
        // Nothing more could be written now; the rest stays in replies_ for a later pump.
        if (put == 0) break;
        sent += static_cast<std::size_t>(put);
    }
    if (child_.input.get() < 0) {
        replies_.clear();
        held_.clear();
        // held_ is empty now, so the old offsets would point past its end. Zeros let motion_shown
        // go on popping motions with nothing to move.
        held_starts_.assign(held_motions_.size(), 0);
    } else {
        replies_.erase(0, sent);
    }
}

void MouseHost::read_output(bool draining) {
    std::size_t taken = 0;
    while (child_.output.get() >= 0 && !ended() && (draining || reply_room()) &&
           taken < PUMP_BYTES) {
        const long got = base::read_some(child_.output.get(), buffer_.data(), buffer_.size());
        if (got < 0) break;
        if (got == 0) {
            drop_unended_line();
            child_.output.close();
            break;
        }
        taken += static_cast<std::size_t>(got);
        // A short read took all there was: poll says when there is more.
        const bool drained = static_cast<std::size_t>(got) < buffer_.size() && !draining;
        const Feed fed = lines_in_.feed(buffer_.data(), static_cast<std::size_t>(got),
                                        [this](std::string_view line) { return on_line(line); });
        if (fed == Feed::too_long) finish(END_LINE_TOO_LONG);
        if (!draining) write_replies();
        if (drained) break;
    }
}

void MouseHost::read_errors(bool draining) {
    std::size_t taken = 0;
    while (child_.errors.get() >= 0 && taken < PUMP_BYTES) {
        const long got = base::read_some(child_.errors.get(), buffer_.data(), buffer_.size());
        if (got < 0) break;
        if (got == 0) {
            child_.errors.close();
            break;
        }
        taken += static_cast<std::size_t>(got);
        for (long i = 0; i < got; ++i) {
            const char c = buffer_[static_cast<std::size_t>(i)];
            if (c != '\n' && error_line_.size() == MAX_ERROR_LINE) forward_error_line();
            ++error_line_bytes_;
            if (c == '\n')
                forward_error_line();
            else if (c != '\r')
                error_line_.push_back(c);
        }
    }
    if ((draining || child_.errors.get() < 0) && !error_line_.empty()) forward_error_line();
}

void MouseHost::end_errors() {
    read_errors(true);
    if (dropped_error_bytes_ == 0) return;
    report("... " + std::to_string(dropped_error_bytes_) +
           " bytes of its standard error dropped, past 1 MiB");
    dropped_error_bytes_ = 0;
}

void MouseHost::finish(const std::string& end) {
    // The first end wins: a mouse stopped by the motion limit keeps that end even if it has also
    // exited.
    if (ended()) return;
    end_ = end;
}

void MouseHost::stop(const char* end) {
    finish(end);
    if (started_) {
        end_errors();
        base::end_child(child_);
    }
}

bool MouseHost::pump(int wait_ms) {
    if (ended()) return false;
    if (options_.stop) {
        if (options_.stop->load()) {
            stop(END_STOPPED);
            return false;
        }
        wait_ms = std::min(wait_ms, STOP_CHECK_MS);
    }
    const clock::time_point now = clock::now();
    if (held_motions_.empty())
        mouse_seconds_ += std::chrono::duration<double>(now - last_pump_).count();
    last_pump_ = now;
    // Nothing is waited for past a limit.
    const auto limit_ms = [&](double limit_s, double used_s) {
        return static_cast<int>(std::max(0.0, (limit_s - used_s) * 1000.0)) + 1;
    };
    const bool mouse_has_turn = held_motions_.empty();
    if (mouse_has_turn && awaiting_reply_ && options_.silence_s > 0)
        wait_ms =
            std::min(wait_ms, limit_ms(options_.silence_s,
                                       std::chrono::duration<double>(now - last_line_).count()));
    if (mouse_has_turn && options_.time_limit_s > 0)
        wait_ms = std::min(wait_ms, limit_ms(options_.time_limit_s, mouse_seconds_));

    const base::ChildReady ready = base::wait_for_child(
        child_, reply_room(), !replies_.empty() && child_.input.get() >= 0, wait_ms);
    if (ready.errors) read_errors(false);
    if (!replies_.empty()) write_replies();
    if (ready.output || ready.ended) read_output(ready.ended);
    if (ready.ended && !ended()) {
        // All it wrote before it ended is in the pipes: its last lines count.
        if (child_.output.get() >= 0) drop_unended_line();
        finish(base::describe_end(child_));
    }
    if (!ended() && held_motions_.empty()) {
        const clock::time_point after = clock::now();
        const double silent_s = std::chrono::duration<double>(after - last_line_).count();
        const double used_s =
            mouse_seconds_ + std::chrono::duration<double>(after - last_pump_).count();
        if (options_.time_limit_s > 0 && used_s >= options_.time_limit_s)
            finish(END_TIME_LIMIT);
        else if (awaiting_reply_ && options_.silence_s > 0 && silent_s >= options_.silence_s)
            finish(END_SILENT);
    }
    if (ended()) {
        end_errors();
        base::end_child(child_);
        return false;
    }
    return true;
}

// Suits runs without hold_motions, as nothing here calls motion_shown to release held replies.
void MouseHost::run() {
    while (pump(1000)) {
    }
}

} // namespace hosted
