// Child processes: started as execvp starts them or refused with why, ended as they ended,
// each in a session of its own and ended with every process it started, whatever group or
// session those moved to, while the other children run on.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "base/child_pipes.h"
#include "support/test_support.h"

namespace {

bool alive(int pid) {
    if (kill(pid, 0) != 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pid_field, name, state;
    return !(stat >> pid_field >> name >> state) || state != "Z";
}

// The ids bad_mouse's fork mode writes, once it has: the mouse's and its child's.
std::vector<int> ids_written(const std::string& file) {
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(file);
        std::vector<int> ids;
        for (int id = 0; in >> id;) ids.push_back(id);
        if (ids.size() == 2) return ids;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

// Waits (up to 10 s) for the child to end by itself, reading what it writes.
bool ends_by_itself(base::ChildPipes& child) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    char bytes[256];
    while (std::chrono::steady_clock::now() < deadline) {
        const base::ChildReady ready = base::wait_for_child(child, true, false, 100);
        if (ready.ended) return true;
        for (base::FileDescriptor* stream : {&child.output, &child.errors})
            if (stream->get() >= 0 && base::read_some(stream->get(), bytes, sizeof bytes) == 0)
                stream->close();
    }
    return false;
}

} // namespace

TEST(ChildPipes, StartedOrRefusedAsExecvpWould) {
    const std::string dir = test::temp_dir();
    std::ofstream(dir + "/plain") << "not a program\n";
    const struct {
        std::vector<std::string> words;
        std::string folder;
        const char* why; // empty: started
    } cases[] = {
        {{"sh", "-c", "exit 0"}, "", ""},        // searched in PATH
        {{"/bin/sh", "-c", "exit 0"}, "", ""},   // a path
        {{"./plain"}, dir, "Permission denied"}, // from the folder given
        {{"no-such-program-here"}, "", "No such file or directory"},
        {{"sh"}, dir + "/no-such-folder", "No such file or directory"},
    };
    for (const auto& c : cases) {
        base::ChildPipes child;
        std::string why;
        EXPECT_EQ(base::start_child(c.words, c.folder, child, why), *c.why == '\0')
            << c.words[0] << ": " << why;
        EXPECT_EQ(why, c.why) << c.words[0];
        base::end_child(child);
    }
}

TEST(ChildPipes, EndedAsTheProgramEnded) {
    const struct {
        const char* script;
        const char* end;
    } cases[] = {
        {"exit 3", "exit 3"},
        {"kill -TERM $$", "signal SIGTERM"},
        {"kill -KILL $$", "signal SIGKILL"},
    };
    for (const auto& c : cases) {
        base::ChildPipes child;
        std::string why;
        ASSERT_TRUE(base::start_child({"sh", "-c", c.script}, "", child, why)) << why;
        ASSERT_TRUE(ends_by_itself(child)) << c.script;
        EXPECT_EQ(base::describe_end(child), c.end) << c.script;
        base::end_child(child);
    }
}

TEST(ChildPipes, EachChildEndsWithEveryProcessItStarted) {
    const std::string dir = test::temp_dir();
    const std::string mouse = std::string(QUORVAN_MICE_DIR) + "/bad_mouse";
    // Two children at once, each with a child of its own in a session of its own.
    base::ChildPipes first, second;
    std::string why;
    ASSERT_TRUE(base::start_child({mouse, "fork", dir + "/first", "setsid"}, "", first, why));
    ASSERT_TRUE(base::start_child({mouse, "fork", dir + "/second", "setpgid"}, "", second, why));
    const std::vector<int> first_ids = ids_written(dir + "/first");
    const std::vector<int> second_ids = ids_written(dir + "/second");
    ASSERT_EQ(first_ids.size(), 2u);
    ASSERT_EQ(second_ids.size(), 2u);
    EXPECT_NE(getsid(first_ids[0]), getsid(0)) << "the child is in this process's session";

    // Ended while it runs: it and its child go, the other child and its own stay.
    base::end_child(first);
    for (int pid : first_ids) EXPECT_FALSE(alive(pid)) << pid << " outlived its end";
    for (int pid : second_ids) EXPECT_TRUE(alive(pid)) << pid << " went with another's end";

    // Ending by itself, once it has its reply: its child has gone by the time it has ended.
    ASSERT_EQ(base::write_some(second.input.get(), "ack\n", 4), 4);
    ASSERT_TRUE(ends_by_itself(second));
    EXPECT_EQ(base::describe_end(second), "exit 0");
    for (int pid : second_ids) EXPECT_FALSE(alive(pid)) << pid << " outlived its end";
    base::end_child(second);
    for (const std::vector<int>& ids : {first_ids, second_ids})
        for (int pid : ids)
            if (alive(pid)) kill(pid, SIGKILL);
}
