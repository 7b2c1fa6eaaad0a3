// Mice that misbehave, one per mode, for the host's tests:
//   spin       turns on the spot for ever
//   chatter    asks the maze's width for ever
//   abort      drives north until it crashes, then aborts
//   wait       sends a line that gets no reply, a display line, and waits for a reply
//   think      asks, draws, thinks for a second without a word, moves and exits
//   eager      sends 300,000 queries before it reads any reply, then reads them all
//   garbage    sends unknown commands, bytes of every kind and bad arguments, then exits
//   quit       exits at once with status 3
//   fork FILE [setsid|setpgid]
//              starts a child that keeps running, in the mouse's group or in a session or
//              group of its own (the two ids in FILE), moves once and exits
//   hold FILE  as fork FILE-PID setsid (PID the mouse's), but keeps running after its move
//   poll       asks whether it was reset, for ever, and never moves
//   escapes    writes terminal control sequences to its standard error, then exits
//   flood      writes 32768 lines of 100 bytes (99 x and the line end) to its standard
//              error, moves once and exits
//   deaf       asks and asks but never reads a reply
//   close      closes its input at once, moves, and exits
//   huge       sends a line of 100 KiB
//   unended    sends a last line without its end, and error lines, then exits
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void say(const std::string& line) {
    const std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
}

// Starts a child that runs until it is killed, leaving the mouse's group as `how` says,
// and writes "MOUSE CHILD" into the file, whole or not at all.
void start_child(const char* file, const std::string& how) {
    const pid_t child = fork();
    if (child == 0) {
        if (how == "setsid") setsid();
        if (how == "setpgid") setpgid(0, 0);
        for (;;) pause();
    }
    const std::string part = std::string(file) + ".part";
    if (FILE* out = std::fopen(part.c_str(), "w")) {
        std::fprintf(out, "%d %d\n", static_cast<int>(getpid()), static_cast<int>(child));
        std::fclose(out);
        std::rename(part.c_str(), file);
    }
}

std::string ask(const std::string& line) {
    say(line);
    char reply[256];
    if (!std::fgets(reply, sizeof reply, stdin)) std::exit(1);
    std::string text = reply;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "spin") {
        for (;;) ask("turnLeft");
    } else if (mode == "chatter") {
        for (;;) ask("mazeWidth");
    } else if (mode == "abort") {
        while (ask("moveForward") == "ack") {
        }
        std::abort();
    } else if (mode == "wait") {
        say("turnLeft 2");
        ask("setColor 0 0 r");
    } else if (mode == "think") {
        ask("wallFront");
        say("setColor 0 0 r");
        sleep(1);
        ask("moveForward");
        return 0;
    } else if (mode == "eager") {
        constexpr int QUERIES = 300000;
        std::string lines;
        for (int i = 0; i < QUERIES; ++i) lines += "wallFront\n";
        std::fwrite(lines.data(), 1, lines.size(), stdout);
        std::fflush(stdout);
        for (int i = 0; i < QUERIES; ++i) {
            char reply[16];
            if (!std::fgets(reply, sizeof reply, stdin) || std::strcmp(reply, "false\n") != 0)
                return 4;
        }
        return 0;
    } else if (mode == "garbage") {
        say("hello");
        say("hello there");
        say("MOVEFORWARD");
        say(std::string("\x01\x02\xff\xfe binary \0 bytes", 19));
        say("moveForward abc");
        say("moveForward 1 2");
        say("mazeWidth 5");
        say("getStat");
        say("getStat nothing");
        say("setColor 0 0 z");
        say("setWall 99 99 n");
        say("setText -5 3 far away");
        say("   ");
        ask("wallFront");
        return 0;
    } else if (mode == "quit") {
        return 3;
    } else if (mode == "fork" && argc > 2) {
        start_child(argv[2], argc > 3 ? argv[3] : "");
        ask("moveForward");
        return 0;
    } else if (mode == "hold" && argc > 2) {
        start_child((std::string(argv[2]) + "-" + std::to_string(getpid())).c_str(), "setsid");
        ask("moveForward");
        for (;;) pause();
    } else if (mode == "poll") {
        for (;;) ask("wasReset");
    } else if (mode == "flood") {
        const std::string line = std::string(99, 'x') + "\n";
        for (int i = 0; i < 32768; ++i) std::fwrite(line.data(), 1, line.size(), stderr);
        ask("moveForward");
        return 0;
    } else if (mode == "escapes") {
        std::fputs("\x1b[2J\x1b]0;title\x07red\tline\\end\n", stderr);
        ask("mazeWidth");
        return 0;
    } else if (mode == "deaf") {
        std::signal(SIGPIPE, SIG_IGN);
        std::string lines;
        for (int i = 0; i < 1000; ++i) lines += "wallFront\n";
        for (;;) {
            if (std::fwrite(lines.data(), 1, lines.size(), stdout) != lines.size()) return 4;
        }
    } else if (mode == "close") {
        close(0);
        say("moveForward");
        say("turnRight");
        say("moveForward");
        return 0;
    } else if (mode == "huge") {
        ask("mazeWidth");
        say(std::string(100 * 1024, 'x'));
        for (;;) pause();
    } else if (mode == "unended") {
        std::fputs("first error line\nlast error line", stderr);
        ask("mazeWidth");
        std::fputs("moveForward", stdout);
        return 0;
    }
    std::fprintf(stderr, "bad_mouse: unknown mode '%s'\n", mode.c_str());
    return 2;
}
