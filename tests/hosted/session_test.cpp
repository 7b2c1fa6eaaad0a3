// The protocol's commands: which lines get which reply, which get none, and what the display
// commands leave for the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosted/mms_session.h"
#include "support/mazes.h"

using namespace hosted;

namespace {

// More motions than the tests using it make, so that no motion is refused there.
constexpr std::int64_t NO_LIMIT = 1000000;

// What one line led to: the text sent back and the session's own account of it.
struct Answer {
    std::string reply; // without its line end; empty for none
    LineResult result;
};

// Hands one line to the session and checks on the way that the replied flag agrees with the text
// written, and that a reply closes with a line end, which is then cut off. Tests can so compare
// bare words, with an empty reply meaning silence.
Answer send(Session& session, std::string_view line) {
    std::string replies;
    Answer out;
    out.result = session.handle(line, replies);
    EXPECT_EQ(out.result.replied, !replies.empty()) << line;
    if (!replies.empty()) {
        EXPECT_EQ(replies.back(), '\n');
        out.reply = replies.substr(0, replies.size() - 1);
    }
    return out;
}

} // namespace

TEST(Session, RepliesToEachFormOfACommand) {
    struct Case {
        const char* line;
        const char* reply; // "" for none
        bool ignored;      // reported as a line without effect
    };
    const Case cases[] = {
        {"mazeWidth", "16", false},
        {"mazeHeight", "16", false},
        {"  mazeHeight   ", "16", false},
        {"wallFront", "false", false},
        {"wallBack", "true", false},
        {"wallLeft", "true", false},
        {"wallRight", "false", false},
        {"wallFrontLeft", "true", false},
        {"wallBackRight", "true", false},
        {"wallFront 2", "false", false},
        {"wallFront +2", "false", false},
        {"wallFront 32", "true", false},
        {"moveForward", "ack", false},
        {"moveForward 16", "crash", false},
        {"moveForward 0", "crash", false},
        {"moveForward -2", "crash", false},
        {"moveForwardHalf 3", "ack", false},
        {"turnLeft", "ack", false},
        {"turnRight90", "ack", false},
        {"turnLeft45", "ack", false},
        {"wasReset", "false", false},
        {"ackReset", "ack", false},
        {"getStat score", "2000", false},
        {"getStat best-run-turns", "-1", false},
        {"getStat total-distance", "0", false},
        // No reply at all.
        {"mazeWidth 5", "", true},
        {"turnLeft 2", "", true},
        {"wasReset now", "", true},
        {"wallFront 1 2", "", true},
        {"getStat", "", true},
        {"getStat Score", "", true},
        {"getStat score extra", "", true},
        {"wallfront", "", true},
        {"hello there", "", true},
        {"", "", false},
        {"    ", "", false},
        // Display commands never reply.
        {"setColor 0 0 r", "", false},
        {"setColor 0 0 rr", "", true},
        {"setWall 0 0 n", "", false},
        {"setWall 0 0 north", "", true},
        {"clearWall 99 0 n", "", false}, // outside the maze: nothing, quietly
        {"setText 3 3 any text at all", "", false},
        {"setText 3", "", true},
        {"clearAllColor", "", false},
        {"clearAllColor 1", "", true},
        {"clearAllText all", "", true},
        {"goalCells", "7 7 7 8 8 7 8 8", false},
        {"goalCells 1", "", true},
    };
    for (const Case& c : cases) {
        Session session(test::open_maze(), NO_LIMIT);
        const Answer a = send(session, c.line);
        EXPECT_EQ(a.reply, c.reply) << '"' << c.line << '"';
        EXPECT_EQ(a.result.ignored != nullptr, c.ignored) << '"' << c.line << '"';
    }
}

TEST(Session, DisplayCommandsLeaveColoursTextAndBelievedWalls) {
    Session session(test::open_maze(), NO_LIMIT);
    const Display& d = session.display();
    std::uint64_t generation = d.generation;
    send(session, "setColor 3 4 r");
    EXPECT_EQ(d.colour[16 * 3 + 4], 'r');
    EXPECT_GT(d.generation, generation);
    send(session, "setColor 3 4 Q");
    EXPECT_EQ(d.colour[16 * 3 + 4], 'r');
    send(session, "setColor 3 5 V");
    send(session, "clearColor 3 4");
    EXPECT_EQ(d.colour[16 * 3 + 4], 0);
    EXPECT_EQ(d.colour[16 * 3 + 5], 'V');
    send(session, "clearAllColor now");
    EXPECT_EQ(d.colour[16 * 3 + 5], 'V');
    send(session, "clearAllColor");
    EXPECT_EQ(d.colour[16 * 3 + 5], 0);

    send(session, std::string("setText 1 2 ab  cd e\x01") + "fghijkl");
    EXPECT_EQ(d.text[16 + 2].view(), "ab  cd e?f"); // ten characters, '?' for the byte 1
    send(session, "setText 1 2");
    EXPECT_EQ(d.text[16 + 2].view(), "");
    send(session, "setText 5 5 x");
    send(session, "clearText 0 0");
    EXPECT_EQ(d.text[0].view(), "");
    EXPECT_EQ(d.text[16 * 5 + 5].view(), "x");
    send(session, "clearAllText x");
    EXPECT_EQ(d.text[16 * 5 + 5].view(), "x");
    send(session, "clearAllText");
    EXPECT_EQ(d.text[16 * 5 + 5].view(), "");

    send(session, "setWall 0 0 n"); // both sides of the wall
    EXPECT_EQ(d.believed[0], WALL_NORTH);
    EXPECT_EQ(d.believed[1], WALL_SOUTH);
    send(session, "setWall 15 15 e"); // a boundary wall has one side in the maze
    EXPECT_EQ(d.believed[255], WALL_EAST);
    send(session, "setWall 4 4 w");
    EXPECT_EQ(d.believed[16 * 3 + 4], WALL_EAST);
    send(session, "clearWall 0 1 s");
    EXPECT_EQ(d.believed[0], 0);
    EXPECT_EQ(d.believed[1], 0);
    send(session, "setWall -1 0 e");
    EXPECT_EQ(d.believed[0], 0);
    EXPECT_EQ(session.walls(), test::open_maze()); // the true walls stay as they are
}

TEST(Session, MotionsCellsAndTheFirstGoal) {
    Session session(test::open_maze(), NO_LIMIT);
    EXPECT_EQ(session.cells_visited(), 1);
    Answer a = send(session, "moveForward 7");
    EXPECT_EQ(a.result.motion.kind, Motion::Kind::move);
    EXPECT_EQ(a.result.motion.from, (Pose{1, 1, Direction::north}));
    EXPECT_EQ(a.result.motion.to, (Pose{1, 15, Direction::north}));
    EXPECT_EQ(a.result.motion.driven, 14);
    a = send(session, "turnRight");
    EXPECT_EQ(a.result.motion.kind, Motion::Kind::turn);
    EXPECT_EQ(a.result.motion.eighths, 2);
    EXPECT_EQ(session.goal_reached_at(), -1);
    EXPECT_EQ(send(session, "moveForward 9").reply, "ack"); // through (7,7) and (8,7)
    EXPECT_EQ(session.pose(), (Pose{19, 15, Direction::east}));
    EXPECT_EQ(session.goal_reached_at(), -1); // passing through the goal is not standing in it
    send(session, "turnLeft");
    send(session, "turnLeft");
    send(session, "moveForward");
    EXPECT_EQ(session.pose(), (Pose{17, 15, Direction::west}));
    EXPECT_EQ(session.goal_reached_at(), 6);
    EXPECT_EQ(session.motions(), 6);
    EXPECT_EQ(session.cells_visited(), 8 + 9);
    EXPECT_TRUE(session.cell_visited(16 * 9 + 7));
    EXPECT_FALSE(session.cell_visited(16 * 1 + 1));
}

TEST(Session, ResetPressedAndAcknowledged) {
    Session session(test::open_maze(), NO_LIMIT);
    send(session, "moveForward 2");
    send(session, "turnRight45");
    session.press_reset();
    EXPECT_EQ(send(session, "wasReset").reply, "true");
    // Asking does not clear the reset. It stays pending until ackReset, which also puts the mouse
    // back at its starting pose.
    EXPECT_EQ(send(session, "wasReset").reply, "true");
    EXPECT_EQ(send(session, "ackReset").reply, "ack");
    EXPECT_EQ(session.pose(), Pose{});
    EXPECT_EQ(send(session, "wasReset").reply, "false");
    // The motion count runs on across a reset: the move and the turn before it still count.
    EXPECT_EQ(session.motions(), 2);
    send(session, "moveForward");
    EXPECT_EQ(send(session, "getStat current-run-effective-distance").reply, "17");
}

TEST(Session, MotionBeyondTheLimitIsNeitherMadeNorCounted) {
    Session session(test::open_maze(), 2);
    send(session, "moveForward");
    send(session, "turnLeft");
    const Answer a = send(session, "turnLeft");
    EXPECT_TRUE(a.result.motion_refused);
    EXPECT_EQ(a.reply, "");
    EXPECT_EQ(session.motions(), 2);
    EXPECT_EQ(session.pose().heading, Direction::west);
    EXPECT_EQ(send(session, "getStat total-turns").reply, "1");
    // A malformed motion is no motion: it is ignored, not refused.
    EXPECT_FALSE(send(session, "turnLeft 1").result.motion_refused);
}

// The corners of the protocol: counts that are no whole number, white space at their edges,
// figures before any run, rounding, large figures and long moves. Each case is a fresh
// session: the lines before it, then the line and its reply ("" for none).
TEST(Session, CornersOfTheProtocol) {
    struct Case {
        std::vector<std::string> before;
        std::string line;
        std::string reply;
    };
    const Case cases[] = {
        // Before any run the current run's figures are 0, the best run's -1.
        {{}, "getStat current-run-distance", "0"},
        {{}, "getStat current-run-turns", "0"},
        {{}, "getStat current-run-effective-distance", "0"},
        {{}, "getStat best-run-effective-distance", "-1"},
        {{"turnLeft", "turnRight"}, "getStat current-run-turns", "0"}, // no run started yet
        // A count that is no whole number in the 32-bit range counts as 0.
        {{}, "moveForward 2.0", "crash"},
        {{}, "moveForward abc", "crash"},
        {{}, "moveForward ++1", "crash"},
        {{}, "moveForward +-1", "crash"},
        {{}, "moveForward 1_0", "crash"},
        {{}, "moveForward -", "crash"},
        {{}, "moveForward 99999999999", "crash"},
        {{}, "moveForwardHalf 2147483648", "crash"},
        {{"moveForward 1.5"}, "getStat total-distance", "0"}, // blocked at once: nothing counted
        {{"moveForward +1"}, "getStat total-distance", "2"},
        {{"moveForward 007"}, "getStat total-distance", "14"},
        {{}, "wallFront 2.0", "false"}, // 0, looked at as 1
        {{}, "wallBack x", "true"},
        // White space other than a space at the edges of a count is ignored.
        {{}, "moveForward 1\t", "ack"},
        {{}, "moveForward \v\f1\t", "ack"},
        {{}, "moveForward \t", "crash"},
        {{}, "wallFront\t1", ""}, // between words only a space separates
        {{}, "turnLeft\t", ""},
        // Halves round away from zero: 199999 half-steps are 100000.5 effective.
        {{"moveForwardHalf 199999"}, "getStat total-effective-distance", "100001"},
        {{"moveForwardHalf 199997"}, "getStat total-effective-distance", "99999.5"},
        // Figures of a million or more in full, and a long move without a wrap.
        {{"moveForward 1000000"}, "getStat total-distance", "2000000"},
        {{"moveForwardHalf 1999999"}, "getStat total-effective-distance", "1000001"},
        {{"moveForward 2147483647"}, "getStat total-distance", "4294967294"},
        {{"moveForward 2147483647"}, "getStat current-run-effective-distance", "2147483648"},
        {{}, "moveForward -2147483648", "crash"},
    };
    for (const Case& c : cases) {
        Session session(test::open_maze(), NO_LIMIT);
        for (const std::string& line : c.before) send(session, line);
        EXPECT_EQ(send(session, c.line).reply, c.reply) << '"' << c.line << '"';
    }
}

TEST(Session, CountsTakenAsZeroAreNotedLinesWithoutAReplyAwaitOne) {
    Session session(test::open_maze(), NO_LIMIT);
    const LineResult taken = send(session, "moveForward 2.0").result;
    EXPECT_NE(taken.note, nullptr);
    EXPECT_EQ(taken.ignored, nullptr);
    EXPECT_FALSE(taken.unanswered);
    EXPECT_EQ(send(session, "moveForward 2").result.note, nullptr);
    // Only a line that asks for a reply and gets none leaves the mouse waiting.
    for (const char* line : {"wallfront", "turnLeft 2", "getStat nothing", "moveForward 1 2"})
        EXPECT_TRUE(send(session, line).result.unanswered) << line;
    for (const char* line : {"setColor 0 0 z", "setText 1", "clearAllColor 3", "", "wallFront"})
        EXPECT_FALSE(send(session, line).result.unanswered) << line;
}

TEST(Session, CellTextIsTheRestOfTheLineOneCharacterEach) {
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"setText 2 1 ab", "ab"},
        {"setText 2 1  ab", " ab"}, // after the one space that ends Y
        {"setText 2 1    spaced  ", "   spaced "},
        {"setText  2   1 x  y", "x  y"},
        {"setText 2 1 ", ""},
        {"setText 2 1  ", " "},
        {"setText 2 1 \xc3\xa9t\xc3\xa9", "?t?"},              // two bytes, one character
        {"setText 2 1 \xe2\x86\x92\xf0\x9f\x90\xad!", "?\?!"}, // three and four bytes
        {"setText 2 1 \xc3x\x80\x01", "?x??"},                 // broken sequences: a '?' a byte
        {"setText 2 1 "
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "??????????"},
    };
    for (const auto& c : cases) {
        Session session(test::open_maze(), NO_LIMIT);
        send(session, c.line);
        EXPECT_EQ(session.display().text[16 * 2 + 1].view(), c.shown) << '"' << c.line << '"';
    }
}

TEST(Session, GoalCellsAnswerTheRegionWhereRunsEnd) {
    Session session(test::open_maze(), NO_LIMIT);
    ASSERT_EQ(send(session, "goalCells").reply, "7 7 7 8 8 7 8 8");
    for (std::size_t i = 1; i < session.goal().size(); ++i)
        EXPECT_LT(session.goal()[i - 1], session.goal()[i]);
    // A run ends in any of them and in nothing else.
    for (const Cell cell : session.goal()) EXPECT_TRUE(session.in_goal(cell));
    EXPECT_FALSE(session.in_goal(cell_at(7, 9)));
    EXPECT_FALSE(session.in_goal(START_CELL));
    // Asking changes nothing else: no motion, the same pose and figures.
    EXPECT_EQ(session.motions(), 0);
    EXPECT_EQ(session.pose(), Pose{});
    EXPECT_EQ(send(session, "getStat total-turns").reply, "0");
}

TEST(Session, GoalCellsAreTheMazesOwnGoalRegion) {
    Maze maze = test::open_maze();
    GoalRegion goal;
    goal.add(cell_at(12, 2));
    goal.add(cell_at(0, 3));
    goal.add(cell_at(0, 9));
    maze.set_goal(goal);
    Session session(maze, NO_LIMIT);
    EXPECT_EQ(send(session, "goalCells").reply, "0 3 0 9 12 2");
    send(session, "moveForward 2");
    EXPECT_EQ(session.goal_reached_at(), -1);
    send(session, "moveForward"); // into (0, 3): the run ends there, not in the centre
    EXPECT_EQ(session.goal_reached_at(), 2);
    EXPECT_EQ(send(session, "getStat best-run-distance").reply, "6");
}

// A maze of W x H cells: its size answered, cells numbered H x + y for the display, the
// display commands kept to its own cells and runs ended in its own goal region.
TEST(Session, MazeOfItsOwnSize) {
    Maze maze(Grid{5, 3});
    repair_maze(maze);
    GoalRegion goal;
    goal.add(maze.grid().cell_at(3, 2));
    goal.add(maze.grid().cell_at(4, 0));
    maze.set_goal(goal);
    Session session(maze, NO_LIMIT);
    EXPECT_EQ(send(session, "mazeWidth").reply, "5");
    EXPECT_EQ(send(session, "mazeHeight").reply, "3");
    EXPECT_EQ(send(session, "goalCells").reply, "3 2 4 0");

    const Display& d = session.display();
    ASSERT_EQ(d.colour.size(), 15u);
    ASSERT_EQ(d.text.size(), 15u);
    send(session, "setColor 4 2 r");
    send(session, "setColor 5 0 g"); // outside: x past the east edge
    send(session, "setColor 0 3 g"); // and y past the north edge
    send(session, "setText 4 1 hi");
    EXPECT_EQ(std::string(d.colour.begin(), d.colour.end()),
              std::string(14, '\0') + "r"); // (4, 2) is the last cell
    EXPECT_EQ(d.text[3 * 4 + 1].view(), "hi");
    send(session, "setWall 1 1 e");
    send(session, "setWall 4 2 e"); // the boundary: one side in the maze
    send(session, "setWall 2 2 n");
    EXPECT_EQ(d.believed[3 * 1 + 1], WALL_EAST);
    EXPECT_EQ(d.believed[3 * 2 + 1], WALL_WEST);
    EXPECT_EQ(d.believed[3 * 4 + 2], WALL_EAST);
    EXPECT_EQ(d.believed[3 * 2 + 2], WALL_NORTH);
    EXPECT_EQ(d.believed[3 * 2 + 3], 0); // no wrap into the next column
    send(session, "clearAllColor");
    EXPECT_EQ(d.colour[3 * 4 + 2], 0);

    EXPECT_EQ(send(session, "moveForward 2").reply, "ack");
    EXPECT_EQ(send(session, "moveForward").reply, "crash"); // the north edge of row 2
    send(session, "turnRight");
    EXPECT_EQ(session.goal_reached_at(), -1);
    EXPECT_EQ(send(session, "moveForward 3").reply, "ack"); // into (3, 2)
    EXPECT_EQ(session.pose(), (Pose{7, 5, Direction::east}));
    EXPECT_EQ(session.goal_reached_at(), 4);
    EXPECT_EQ(send(session, "getStat best-run-distance").reply, "10");
    EXPECT_EQ(send(session, "getStat best-run-turns").reply, "1");
    EXPECT_EQ(session.cells_visited(), 6);
    EXPECT_TRUE(session.cell_visited(3 * 3 + 2));
    EXPECT_FALSE(session.cell_visited(3 * 4 + 2));
}

TEST(Session, LargestAndSmallestMazes) {
    Maze large(Grid{64, 64});
    repair_maze(large);
    Session wide(large, NO_LIMIT);
    EXPECT_EQ(send(wide, "mazeWidth").reply, "64");
    EXPECT_EQ(send(wide, "goalCells").reply, "31 31 31 32 32 31 32 32");
    send(wide, "setText 63 63 far");
    EXPECT_EQ(wide.display().text[64 * 63 + 63].view(), "far");
    EXPECT_EQ(send(wide, "moveForward 64").reply, "crash");
    EXPECT_EQ(wide.pose(), (Pose{1, 127, Direction::north}));
    EXPECT_EQ(send(wide, "wallRight 126").reply, "false");
    EXPECT_EQ(send(wide, "wallRight 127").reply, "true");

    // One cell: the mouse starts in the goal, and no move leaves it.
    Maze one(Grid{1, 1});
    repair_maze(one);
    Session single(one, NO_LIMIT);
    EXPECT_EQ(send(single, "mazeWidth").reply, "1");
    EXPECT_EQ(send(single, "goalCells").reply, "0 0");
    EXPECT_EQ(single.goal_reached_at(), 0);
    EXPECT_EQ(send(single, "moveForward").reply, "crash");
    EXPECT_EQ(send(single, "getStat score").reply, "2000"); // no run: no move began
    send(single, "setColor 0 1 r");
    EXPECT_EQ(single.display().colour[0], 0);
}
