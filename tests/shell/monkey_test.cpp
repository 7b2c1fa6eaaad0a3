// The monkey test: the whole program driven headless by long random key scripts, each run in
// a throw-away copy of the run folder. The program may end only through the exit question,
// a documented fatal stop or the end of its keys, each time within a minute; when it ends
// before its keys do, it is started again on the rest of them, in the same folder. A file
// of the copy may change only through a confirmed Save or Delete. Runs are reproducible
// from their seed:
//
//   QUORVAN_MONKEY_SEED=S QUORVAN_MONKEY_RUNS=N QUORVAN_MONKEY_KEYS=K test_shell
//     --gtest_filter='Monkey.*'     (defaults: seed 1, 20 runs of 2000 keys)
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/monkey_playground.h"
#include "ui/screenshot_reader.h"

namespace fs = std::filesystem;
using monkey::Change;
using monkey::Outcome;
using monkey::Playground;
using monkey::Tree;

namespace {

constexpr int RUN_TIMEOUT_S = 60;

// Every key the screens use, some more than once to weight them, a few they refuse, and
// names typed whole (those of sample mazes among them) so that saves meet existing files.
const std::vector<std::string> KEYS = {
    "Enter",  "Enter",  "Enter", "Esc",  "Tab",  "Space", "Space",      "Backspace", "Up",
    "Up",     "Down",   "Down",  "Down", "Left", "Right", "Right",      "Home",      "End",
    "Insert", "Delete", "PgUp",  "PgDn", "F1",   "0",     "1",          "1",         "2",
    "2",      "3",      "4",     "4",    "5",    "6",     "7",          "8",         "9",
    "y",      "n",      "Y",     "N",    "a",    "m",     "q",          "x",         "z",
    "_",      ".",      "-",     "\\",   "*",    "!",     "\"SPIRAL\"", "\"LOOPS\"", "\"m1\""};
const std::vector<std::string> WAITS = {"wait:20", "wait:300", "wait:2000", "wait:15000"};
// Ends every script: Esc confirms nothing, and it leaves the program waiting at the menu
// bar or a question, so the end of the keys comes at once and not after an animation has
// polled for ten virtual minutes.
constexpr int ESC_TAIL = 12;

// The screens before a confirmed change.
const std::string OVERWRITE_TITLE = "Overwrite Existing Maze File";
const std::string DELETE_TITLE = "Delete File";
const std::string NAME_PROMPT = "Enter filename for maze : ";

const std::vector<std::string> FATAL_MESSAGES = {"Error : Can't open file ",
                                                 "Error : Can't find file ",
                                                 "Error : Can't register fonts !!!",
                                                 "Can't set video mode !!!",
                                                 "Insufficient Memory to run program !!!",
                                                 "Insufficient memory to run program !!!"};

int setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// A generator of our own, so that a seed gives the same keys with any library.
struct Random {
    std::uint64_t state;
    std::uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
};

struct Token {
    std::string text;
    int keys = 1; // a wait none, a "text" one per character
};

std::vector<Token> make_script(std::uint32_t seed, int keys) {
    Random random{seed * 2654435761ULL + 1};
    std::vector<Token> tokens;
    for (int k = 0; k < keys; ++k) {
        if (random.next() % 12 == 0) tokens.push_back({WAITS[random.next() % WAITS.size()], 0});
        const std::string& key = KEYS[random.next() % KEYS.size()];
        tokens.push_back({key, key.starts_with('"') ? static_cast<int>(key.size()) - 2 : 1});
    }
    return tokens;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool shows(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

// How one start of the program must end: an allowed way out, no sanitizer report.
std::string judge_outcome(const Outcome& r) {
    if (shows(r.err, "runtime error") || shows(r.err, "Sanitizer"))
        return "sanitizer report:\n" + r.err;
    switch (r.exit_code) {
    case 0:
        return "";
    case 1: {
        if (!r.out.ends_with(" !!!\a\n")) return "exit code 1 without a fatal stop message";
        const std::size_t start = r.out.find_last_of('\n', r.out.size() - 2);
        const std::string line = r.out.substr(start == std::string::npos ? 0 : start + 1);
        for (const std::string& message : FATAL_MESSAGES)
            if (line.starts_with(message)) return "";
        return "undocumented fatal stop: " + line;
    }
    case 3:
        return shows(r.err, "headless: no more keys") ? ""
                                                      : "exit code 3 without the end of the keys";
    case 124:
        return "no end within " + std::to_string(RUN_TIMEOUT_S) + " s (a hang)";
    default:
        return "exit code " + std::to_string(r.exit_code) + " (a signal or a crash)\n" + r.err;
    }
}

struct Tally {
    int keys_read = 0;
    int starts = 0;
    int exits = 0, fatal_stops = 0;
    int saves = 0, overwrites = 0, deletes = 0;
    void add(const Tally& t) {
        keys_read += t.keys_read;
        starts += t.starts;
        exits += t.exits;
        fatal_stops += t.fatal_stops;
        saves += t.saves;
        overwrites += t.overwrites;
        deletes += t.deletes;
    }
};

// One run: the script of a seed played to its end over as many starts as it takes.
class MonkeyRun {
  public:
    MonkeyRun(const Playground& ground, std::uint32_t seed, int keys)
        : ground_(ground), seed_(seed), tokens_(make_script(seed, keys)) {}

    std::string script() const { return join(0, tokens_.size(), false); }

    // Empty when the run passed; else what went wrong, and in which start.
    std::string play(Tally& tally) {
        Tree state = monkey::read_tree(ground_.run());
        for (std::size_t begin = 0; begin < tokens_.size();) {
            start_ = state;
            first_ = begin;
            ground_.clear_snapshots();
            const Outcome r = run(join(begin, tokens_.size(), true));
            ++tally.starts;
            const std::string where = "the start at token " + std::to_string(begin) + ": ";
            if (std::string fault = judge_outcome(r); !fault.empty()) return where + fault;
            const std::size_t end = r.exit_code == 3 ? tokens_.size() : tokens_read();
            tally.exits += r.exit_code == 0;
            tally.fatal_stops += r.exit_code == 1;
            for (std::size_t t = begin; t < end; ++t) tally.keys_read += tokens_[t].keys;

            const Tree after = monkey::read_tree(ground_.run());
            if (std::string fault = explain(end, after, tally); !fault.empty())
                return where + fault;
            ground_.restore(after);
            state = after;
            begin = end;
        }
        return "";
    }

  private:
    Outcome run(std::string script) const {
        for (int k = 0; k < ESC_TAIL; ++k) script += " Esc";
        return ground_.play(script, 1700000000 + seed_ % 100000, RUN_TIMEOUT_S);
    }

    // Tokens [begin, end) as a script; with snapshots, the text page is written after each
    // key to o/INDEX, as the program next waits or polls.
    std::string join(std::size_t begin, std::size_t end, bool snapshots) const {
        std::string script;
        for (std::size_t t = begin; t < end; ++t) {
            script += tokens_[t].text + " ";
            if (snapshots && tokens_[t].keys) script += "cells:../o/" + std::to_string(t) + " ";
        }
        return script;
    }

    // The screen as token t comes, from the snapshot after the key before it.
    std::string screen_before(std::size_t t) const {
        for (std::size_t k = t; k-- > first_;)
            if (tokens_[k].keys) return slurp(ground_.out() / std::to_string(k));
        return "";
    }

    // A start that ended before its keys: the key after the last snapshot ended it.
    std::size_t tokens_read() const {
        std::size_t next = first_;
        for (std::size_t t = first_; t < tokens_.size(); ++t)
            if (tokens_[t].keys && fs::exists(ground_.out() / std::to_string(t))) next = t + 1;
        while (next < tokens_.size() && !tokens_[next].keys) ++next;
        return std::min(next + 1, tokens_.size());
    }

    // The folder after tokens [first_, count) from the folder this start began with.
    Tree state_after(std::size_t count) const {
        ground_.restore(start_);
        run(join(first_, count, false));
        return monkey::read_tree(ground_.run());
    }

    // A key that may change a file: yes to a question about a file, or Enter on a name.
    bool may_change(std::size_t t) const {
        const std::string& key = tokens_[t].text;
        if (key != "Enter" && key != "y" && key != "Y") return false;
        const std::string screen = screen_before(t);
        return shows(screen, NAME_PROMPT) || shows(screen, OVERWRITE_TITLE) ||
               shows(screen, DELETE_TITLE);
    }

    // The folder changed in this start, which read tokens up to end: each change must come
    // with a key that may make it, and be the one that key makes.
    std::string explain(std::size_t end, const Tree& after, Tally& tally) const {
        Tree state = start_;
        std::size_t from = first_;
        for (std::size_t t = first_; t < end && state != after; ++t) {
            if (!tokens_[t].keys || !may_change(t)) continue;
            const Tree before = t == from ? state : state_after(t);
            if (before != state) return locate(from, t, state);
            const Tree changed = state_after(t + 1);
            if (changed != before) {
                if (std::string fault = check_change(t, monkey::compare(before, changed), tally);
                    !fault.empty())
                    return fault;
            }
            state = changed;
            from = t + 1;
        }
        return state == after ? "" : locate(from, end, state);
    }

    // A change in [lo, hi) with no key that may make it: found by halving, for the report.
    std::string locate(std::size_t lo, std::size_t hi, const Tree& at_lo) const {
        while (hi - lo > 1) {
            const std::size_t mid = (lo + hi) / 2;
            const Tree at_mid = state_after(mid);
            if (at_mid != at_lo)
                hi = mid;
            else
                lo = mid;
        }
        return "token " + std::to_string(lo) + " (" + tokens_[lo].text + ") changed" +
               monkey::compare(at_lo, state_after(lo + 1)).describe() +
               " unasked; the screen before it:\n" + screen_before(lo);
    }

    // Token t, a key that may change a file, changed it: the change must be what it confirms.
    std::string check_change(std::size_t t, const Change& change, Tally& tally) const {
        const std::string screen = screen_before(t);
        const std::string& key = tokens_[t].text;
        const std::string fault = "token " + std::to_string(t) + " (" + key + ") changed" +
                                  change.describe() + "; the screen before it:\n" + screen;
        if (change.count() != 1) return "more than one file changed at once: " + fault;
        const bool yes = key != "Enter" || yes_selected(t);
        if (!change.removed.empty()) {
            if (!shows(screen, DELETE_TITLE) || !yes || !change.removed[0].ends_with(".MAZ"))
                return "a file went without a confirmed Delete: " + fault;
            ++tally.deletes;
            return "";
        }
        const std::string& path = change.added.empty() ? change.modified[0] : change.added[0];
        // Save writes NAME.MAZ directly into MAZ/.
        const bool saved_maze = path.starts_with("MAZ/") && path.ends_with(".MAZ") &&
                                path.find('/', 4) == std::string::npos;
        if (!saved_maze) return "a file other than a saved maze changed: " + fault;
        if (!change.added.empty() && shows(screen, NAME_PROMPT) && key == "Enter") {
            ++tally.saves;
            return "";
        }
        if (!change.modified.empty() && shows(screen, OVERWRITE_TITLE) && yes) {
            ++tally.overwrites;
            return "";
        }
        return "a maze file changed without a confirmed Save: " + fault;
    }

    // Whether Yes is the selected button as token t comes: its cell (15, 44) is light grey.
    bool yes_selected(std::size_t t) const {
        if (!shows(screen_before(t), OVERWRITE_TITLE) && !shows(screen_before(t), DELETE_TITLE))
            return true; // Enter on the file name
        ground_.restore(start_);
        run(join(first_, t, false) + "screen:../o/before.png");
        const shot::Image image = shot::read_png((ground_.out() / "before.png").string());
        if (image.width != 720 || image.height != 400) return false;
        const int x = 43 * 9 + 4, y = 14 * 16 + 8;
        return image.rgb[static_cast<std::size_t>(y) * image.width + x] == 0xAAAAAA;
    }

    const Playground& ground_;
    std::uint32_t seed_;
    std::vector<Token> tokens_;
    Tree start_;            // the folder as the current start began
    std::size_t first_ = 0; // its first token
};

TEST(Monkey, RandomKeysNeverCrashHangOrChangeMazesUnasked) {
    if (!monkey::sandbox_works()) GTEST_SKIP() << "no user and mount namespace for a sandbox";
    const int runs = setting("QUORVAN_MONKEY_RUNS", 20);
    const int keys = setting("QUORVAN_MONKEY_KEYS", 2000);
    const auto first_seed = static_cast<std::uint32_t>(setting("QUORVAN_MONKEY_SEED", 1));

    // Folders made here, as making them is not thread-safe; the runs go on side by side.
    std::vector<std::unique_ptr<Playground>> grounds;
    for (int run = 0; run < runs; ++run) grounds.push_back(std::make_unique<Playground>());
    std::vector<std::string> faults(runs);
    std::vector<Tally> tallies(runs);
    std::atomic<int> next{0};
    const auto worker = [&] {
        for (int run; (run = next++) < runs;) {
            const std::uint32_t seed = first_seed + run;
            MonkeyRun monkey(*grounds[run], seed, keys);
            const std::string fault = monkey.play(tallies[run]);
            if (!fault.empty()) faults[run] = fault + "\nkeys: " + monkey.script();
        }
    };
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8);
    std::vector<std::thread> threads;
    for (int k = 0; k < std::min(workers, runs); ++k) threads.emplace_back(worker);
    for (std::thread& thread : threads) thread.join();

    Tally total;
    for (int run = 0; run < runs; ++run) {
        const std::uint32_t seed = first_seed + run;
        EXPECT_EQ(faults[run], "") << "seed " << seed << " (QUORVAN_MONKEY_SEED=" << seed
                                   << " QUORVAN_MONKEY_RUNS=1 QUORVAN_MONKEY_KEYS=" << keys << ")";
        std::printf("monkey: seed %u: %d keys read in %d starts\n", seed, tallies[run].keys_read,
                    tallies[run].starts);
        total.add(tallies[run]);
    }
    std::printf("monkey: %d runs, %d keys read in %d starts; ended by the exit question %d "
                "times, by a fatal stop %d; confirmed saves %d, overwrites %d, deletes %d\n",
                runs, total.keys_read, total.starts, total.exits, total.fatal_stops, total.saves,
                total.overwrites, total.deletes);
}

} // namespace
