// Generating mazes by the million: each one the 256 bytes Generate Maze makes for its seed
// and junction count, written straight into the folder.
#include "tools/maze/maze_generate.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include "base/cpu_cores.h"
#include "base/folder_writer.h"
#include "maze/contest_generator.h"
#include "maze/maze.h"
#include "maze/maze_formats.h"
#include "maze/maze_generator.h"
#include "tools/companion/data_files.h"
#include "tools/companion/exit_codes.h"
#include "tools/companion/progress_bar.h"
#include "tools/companion/text_escape.h"

namespace {

// Serves as the bound of the seed (0 to 65535), as the most mazes one --count may ask for, and as
// the modulus that brings the seed after 65535 back to 0.
constexpr long SEEDS = 65536; // the generator is seeded with 16 bits

// The limits and defaults are spelled out as plain text here and again in the messages of parse(),
// so a change to the constants has to be carried into both by hand.
const char USAGE[] =
    "usage: quorvan-maze generate [--junctions N|A-B] [--seed S] [--count K] [-j N] FOLDER\n"
    "       quorvan-maze generate --size WxH [--seed S] [--count K] FOLDER\n"
    "Makes the mazes Generate Maze makes, from the program's GENMAZE.DAT: for each number of\n"
    "junctions (N, or every one from A to B; default 10-100) and the seeds S, S+1, ... (K of\n"
    "them, default 1; the seed is 0 to 65535, after 65535 comes 0; default: the low 16 bits\n"
    "of the time in seconds, as the program takes it). Each goes into FOLDER (made if\n"
    "missing) as JJJSSSSS.MAZ, junctions and seed: 05001234.MAZ is 50 junctions, seed 1234.\n"
    "-j N writes with N threads (default: 2; one on a single core).\n"
    "With --size, contest-style mazes of W x H cells (5 to 64 a side) instead, the goal in\n"
    "the centre behind one entrance, with loops no wall follower gets through: for the seeds\n"
    "S, S+1, ... (0 to 18446744073709551615; default: the time in seconds), each a text maze\n"
    "WxH-SSSSSSSS.txt: 32x32-00000007.txt is 32 x 32, seed 7.\n";

int usage() {
    std::cerr << USAGE;
    return EXIT_USAGE;
}

// Takes the text only when from_chars uses it up to the end, so "12x", "+5" and " 5" are refused,
// as is empty text. The value may already be overwritten when the answer is false ("12x" leaves 12
// in it), so callers use it only after true.
bool number_in(std::string_view text, long low, long high, long& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= low && value <= high;
}

// What parse() gathers from the command line. An empty folder means none was given, and jobs 0
// means no -j, which parse() replaces before it returns 0. At most one of seed and sized_seed is
// set, depending on size; with neither, the clock supplies the seed.
struct Request {
    long junctions_low = JUNCTIONS_LOW, junctions_high = JUNCTIONS_HIGH;
    bool junctions_given = false;
    std::optional<std::string> seed_text; // read by the kind of maze once all are known
    std::string seed_arg;                 // the option as given, for its message
    std::optional<long> seed;
    std::optional<std::uint64_t> sized_seed;
    std::optional<Grid> size;
    long count = 1;
    int jobs = 0;
    std::string folder;
};

// "WxH" with each side 5 to 64.
std::optional<Grid> parse_size(std::string_view text) {
    // Splits at the first 'x': "32x16" gives 32 and 16, while "32x16x8" fails because "16x8" is
    // not wholly a number.
    const std::size_t x = text.find('x');
    long width = 0, height = 0;
    if (x == std::string_view::npos ||
        !number_in(text.substr(0, x), CONTEST_SIDE_MIN, MAZE_SIDE_MAX, width) ||
        !number_in(text.substr(x + 1), CONTEST_SIDE_MIN, MAZE_SIDE_MAX, height))
        return std::nullopt;
    return Grid{static_cast<int>(width), static_cast<int>(height)};
}

// 0 when the arguments are good, else the exit code.
int parse(const std::vector<std::string>& args, Request& req) {
    // Set by "--", after which an argument such as "-mazes" is taken as the folder. A lone "-" is
    // too short to be an option and counts as a folder too; a second folder ends in the usage
    // text.
    bool operands_only = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (operands_only || arg.size() < 2 || arg[0] != '-') {
            if (!req.folder.empty()) return usage();
            req.folder = arg;
            continue;
        }
        if (arg == "--") {
            operands_only = true;
            continue;
        }
        std::string name = arg, value;
        // Both "--seed=7" and "--seed 7" end up as name and value. Only the options listed below
        // fetch the next argument, so an unknown option never swallows the folder behind it. "-j4"
        // is neither form and is refused as unknown.
        if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        } else if (arg == "--junctions" || arg == "--seed" || arg == "--count" || arg == "-j" ||
                   arg == "--size") {
            if (i + 1 >= args.size()) return usage();
            value = args[++i];
        }
        // The message shows arg, which still refers to the option itself after the index has moved
        // on to its value.
        const auto bad = [&](const std::string& what) {
            std::cerr << "quorvan-maze: " << terminal_text(arg) << ": " << what << '\n';
            return EXIT_USAGE;
        };
        if (name == "--junctions") {
            // "50" has no dash, so low and high are the same text and the range is one number.
            // "50-60" splits into both ends. The second check takes the low end just read as its
            // lower bound, which refuses "60-50"; the two checks must therefore stay in this
            // order.
            const std::size_t dash = value.find('-');
            const std::string_view low = std::string_view(value).substr(0, dash);
            const std::string_view high =
                dash == std::string::npos ? low : std::string_view(value).substr(dash + 1);
            if (!number_in(low, JUNCTIONS_LOW, JUNCTIONS_HIGH, req.junctions_low) ||
                !number_in(high, req.junctions_low, JUNCTIONS_HIGH, req.junctions_high))
                return bad("junctions N or A-B wanted, from 10 to 100");
            req.junctions_given = true;
        } else if (name == "--seed") {
            req.seed_text = value;
            req.seed_arg = arg;
        } else if (name == "--size") {
            req.size = parse_size(value);
            if (!req.size) return bad("a size WxH wanted, each side from 5 to 64");
        } else if (name == "--count") {
            if (!number_in(value, 1, SEEDS, req.count))
                return bad("a count from 1 to 65536 wanted");
        } else if (name == "-j") {
            // number_in needs a long to write to; the range check makes the later narrowing to int
            // lossless.
            long jobs = 0;
            if (!number_in(value, 1, 256, jobs)) return bad("1 to 256 writers wanted");
            req.jobs = static_cast<int>(jobs);
        } else {
            return bad("unknown option");
        }
    }
    // Checked after the loop so that the order of the two options does not matter. The flag is
    // needed because the junction fields hold defaults even when the option is absent.
    if (req.size && req.junctions_given) {
        std::cerr << "quorvan-maze: --size makes contest-style mazes, --junctions the program's: "
                     "give one of them\n";
        return EXIT_USAGE;
    }
    // The permitted range depends on --size, which may follow --seed, so the text is read only
    // now. The full 64-bit range does not fit number_in's long, hence the separate unsigned
    // from_chars, which refuses a minus sign and reports a number that is too big.
    if (req.seed_text) {
        const std::string& text = *req.seed_text;
        const char* end = text.data() + text.size();
        long seed = 0;
        std::uint64_t sized_seed = 0;
        const auto [stop, error] = std::from_chars(text.data(), end, sized_seed);
        if (req.size && (text.empty() || error != std::errc() || stop != end)) {
            std::cerr << "quorvan-maze: " << terminal_text(req.seed_arg)
                      << ": a seed from 0 to 18446744073709551615 wanted\n";
            return EXIT_USAGE;
        }
        if (!req.size && !number_in(text, 0, SEEDS - 1, seed)) {
            std::cerr << "quorvan-maze: " << terminal_text(req.seed_arg)
                      << ": a seed from 0 to 65535 wanted\n";
            return EXIT_USAGE;
        }
        if (req.size)
            req.sized_seed = sized_seed;
        else
            req.seed = seed;
    }
    // Files made in one folder wait for each other in the file system: two writers make them
    // fastest, and more cost CPU for nothing (bench/generate_writers_bench.sh).
    if (req.jobs == 0) req.jobs = std::min(2, base::available_cores());
    return req.folder.empty() ? usage() : 0;
}

// The contest-style mazes of one size, one text file each, seed after seed.
int generate_sized(const Request& req) {
    const Grid grid = *req.size;
    // The clock's seed is printed so that the same mazes can be asked for again with --seed.
    const std::uint64_t first_seed =
        req.sized_seed ? *req.sized_seed : static_cast<std::uint64_t>(std::time(nullptr));
    if (!req.sized_seed) std::cerr << "quorvan-maze: seed " << first_seed << ", from the clock\n";
    const base::FolderWriter writer(req.folder);
    if (!writer.ok()) {
        std::cerr << "quorvan-maze: " << terminal_text(req.folder)
                  << ": cannot make or open the folder: " << writer.error() << '\n';
        return EXIT_FAILED;
    }
    ProgressBar bar = progress_bar(static_cast<std::size_t>(req.count), PARALLEL_BAR_INTERVAL_MS);
    for (long k = 0; k < req.count; ++k) {
        const std::uint64_t seed = first_seed + static_cast<std::uint64_t>(k); // wraps at 2^64
        // The sides have at most 2 digits and a 64-bit seed at most 20, so the longest name takes
        // 30 characters and its NUL. %08llu only pads: seed 7 becomes 00000007, while a longer
        // seed keeps all its digits.
        char name[48];
        std::snprintf(name, sizeof name, "%dx%d-%08llu.txt", grid.width, grid.height,
                      static_cast<unsigned long long>(seed));
        const std::string text = format_text_maze(generate_contest_maze(grid, seed));
        std::string why;
        // The first failure ends the run; files written before it are not removed here.
        if (!writer.write(name, text, why)) {
            hide_progress(bar);
            std::cerr << "quorvan-maze: " << terminal_text(req.folder) << '/' << name
                      << ": cannot write the file: " << why << '\n';
            return EXIT_FAILED;
        }
        show_progress(bar, static_cast<int>(k + 1), name);
    }
    hide_progress(bar);
    return 0;
}

// The file's name and its 256 bytes, not the whole maze value: batches stay small.
struct NamedMaze {
    // "JJJSSSSS.MAZ" is 12 characters, so 16 leave room for the NUL that write_batches relies on
    // when it passes the name as a C string.
    std::array<char, 16> name;
    std::array<std::uint8_t, MAZE_FILE_SIZE> bytes;
};
using batch = std::vector<NamedMaze>;
// With 272 bytes to a maze, a batch is about 272 KB. Bigger batches mean fewer trips through the
// queue's lock but more memory and coarser steps of the progress bar.
constexpr std::size_t BATCH_SIZE = 1024;

// Batches from the generator to the writers: creating files is what takes the time, and
// several writers create them faster than one.
class BatchQueue {
  public:
    // The room counts batches, not mazes, and bounds the memory when the generator outruns the
    // writers.
    explicit BatchQueue(std::size_t room) : room_(room) {}
    // False once the writers have stopped.
    bool push(batch&& mazes) {
        std::unique_lock<std::mutex> hold(lock_);
        // Blocks while the queue is full. The failure flag is part of the condition because, with
        // the writers gone, no pop would ever make room again. When the answer is false the batch
        // has not been moved from.
        changed_.wait(hold, [&] { return failed_ || waiting_.size() < room_; });
        if (failed_) return false;
        waiting_.push_back(std::move(mazes));
        // The generator and the writers wait on the same condition variable, so a notify_one could
        // wake a thread that cannot go on and leave the right one asleep.
        changed_.notify_all();
        return true;
    }
    // False when everything is written or a writer failed.
    bool pop(batch& mazes) {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return failed_ || closed_ || !waiting_.empty(); });
        // Closing alone does not end the writers: batches still waiting are handed out first. A
        // failure does end them at once, and the waiting batches are dropped.
        if (failed_ || waiting_.empty()) return false;
        mazes = std::move(waiting_.front());
        waiting_.pop_front();
        changed_.notify_all();
        return true;
    }
    // Must follow the last push. Without it, writers that find the queue empty would wait for ever
    // and the joins would never return.
    void close() {
        const std::lock_guard<std::mutex> hold(lock_);
        closed_ = true;
        changed_.notify_all();
    }
    void fail(const std::string& why) {
        const std::lock_guard<std::mutex> hold(lock_);
        // Several writers may fail at about the same time; the first reason is kept for the
        // message.
        if (!failed_) failure_ = why;
        failed_ = true;
        changed_.notify_all();
    }
    std::string failure() {
        const std::lock_guard<std::mutex> hold(lock_);
        return failure_;
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<batch> waiting_;
    std::size_t room_;
    bool closed_ = false;
    bool failed_ = false;
    std::string failure_;
};

// The body of each writer thread. All of them share the queue, the folder writer and the counter,
// which the caller must keep alive until the threads are joined.
void write_batches(BatchQueue& queue, const base::FolderWriter& writer, const std::string& folder,
                   std::atomic<long>& written) {
    batch mazes;
    std::string why;
    while (queue.pop(mazes)) {
        for (const NamedMaze& m : mazes) {
            const std::string_view bytes(reinterpret_cast<const char*>(m.bytes.data()),
                                         m.bytes.size());
            if (!writer.write(m.name.data(), bytes, why)) {
                queue.fail(terminal_text(folder) + '/' + m.name.data() +
                           ": cannot write the file: " + why);
                return;
            }
        }
        // Counted once per finished batch, so the bar advances in steps of up to 1024, and a batch
        // broken off by a failure adds nothing.
        written += static_cast<long>(mazes.size());
    }
}

} // namespace

int generate_command(const std::vector<std::string>& args, const char* argv0) {
    Request req;
    if (const int code = parse(args, req)) return code;
    if (req.size) return generate_sized(req);
    Maze base{};
    if (!read_data_maze(argv0, "GENMAZE.DAT", base)) {
        std::cerr << "quorvan-maze: cannot find GENMAZE.DAT, the base of generated mazes, beside "
                     "quorvan-maze or in the share/quorvan of its installation\n";
        return EXIT_FAILED;
    }
    const long first_seed = req.seed ? *req.seed : static_cast<long>(std::time(nullptr) & 0xFFFF);
    if (!req.seed) std::cerr << "quorvan-maze: seed " << first_seed << ", from the clock\n";
    const base::FolderWriter writer(req.folder);
    if (!writer.ok()) {
        std::cerr << "quorvan-maze: " << terminal_text(req.folder)
                  << ": cannot make or open the folder: " << writer.error() << '\n';
        return EXIT_FAILED;
    }
    // At most 91 junction counts times 65536 seeds, 5963776 files, which fits the int that
    // show_progress is given.
    const long total = (req.junctions_high - req.junctions_low + 1) * req.count;
    ProgressBar bar = progress_bar(static_cast<std::size_t>(total), PARALLEL_BAR_INTERVAL_MS);
    // Two waiting batches for each writer: with 2 writers, 4 batches or 4096 mazes. The queue, the
    // counter and the folder writer are declared before the threads that hold references to them.
    BatchQueue queue(2 * static_cast<std::size_t>(req.jobs));
    std::atomic<long> written = 0;
    std::vector<std::thread> writers;
    // From here to the joins there must be no early return, since destroying a std::thread that
    // was not joined terminates the program. That is why a failure only sets stopped.
    for (int k = 0; k < req.jobs; ++k)
        writers.emplace_back([&] { write_batches(queue, writer, req.folder, written); });
    batch mazes;
    bool stopped = false;
    for (long junctions = req.junctions_low; junctions <= req.junctions_high && !stopped;
         ++junctions) {
        for (long k = 0; k < req.count && !stopped; ++k) {
            // A run from seed 65535 with count 3 makes 65535, 0 and 1. As the count is at most
            // 65536, no seed comes twice for one number of junctions, and no file name is made
            // twice in a run.
            const long seed = (first_seed + k) % SEEDS;
            NamedMaze& m = mazes.emplace_back();
            std::snprintf(m.name.data(), m.name.size(), "%03ld%05ld.MAZ", junctions, seed);
            const Maze maze =
                generate_walls(static_cast<std::uint32_t>(seed), static_cast<int>(junctions), base);
            std::copy(maze.begin(), maze.end(), m.bytes.begin());
            // Batches are filled across the change from one number of junctions to the next, so
            // only the very last can be short.
            if (mazes.size() < BATCH_SIZE) continue;
            // Has to come before the push, which moves the batch away and with it the name shown.
            show_progress(bar, static_cast<int>(written.load()), mazes.back().name.data());
            stopped = !queue.push(std::move(mazes));
            // A moved-from vector has no guaranteed contents; clearing it makes it ready for the
            // next batch.
            mazes.clear();
        }
    }
    // The remainder: the default 91 junction counts with one seed each never fill a batch and all
    // go out here. The result can be ignored, as a failure is picked up from the queue below.
    if (!stopped && !mazes.empty()) queue.push(std::move(mazes));
    queue.close();
    for (std::thread& writer : writers) writer.join();
    // Read only after the joins, because a writer can still fail on the last batches. The text
    // passed to fail() is never empty, so an empty one here means that no writer failed.
    const std::string failure = queue.failure();
    const int code = failure.empty() ? 0 : EXIT_FAILED;
    hide_progress(bar);
    if (code) std::cerr << "quorvan-maze: " << failure << '\n';
    hide_progress(bar);
    return code;
}
