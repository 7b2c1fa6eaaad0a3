// Turns classified and joined, straights between them as trapezoids.
#include "sim/leg_timing.h"

#include <algorithm>
#include <cstdlib>

namespace sim {
namespace {

// Times a leg by turning its commands into smooth turns and adding up those turns and the
// straights between them. leg_turns classifies the commands and joins pairs, and through_turns
// walks the result, handing each turn's speed on to the next straight. leg_ms adds the last
// straight, to rest or into the goal, while split_leg uses the same walk to cut off the settled
// part. A leg must hold one more straight than turn commands, because command i is read between
// straights i and i + 1.
int sign(int n) {
    return n < 0 ? -1 : 1;
}

// Classifies one command by itself, before any joining. Only a size of 1 is told apart, so every
// other command counts as a quarter turn, and the straight before it decides which kind.
LegTurn single_turn(const Leg& leg, int i, const MouseProfile& profile) {
    const Straight& before = leg.straights[i];
    const Straight& after = leg.straights[i + 1];
    LegTurn turn;
    turn.first = turn.last = i;
    turn.from_diagonal = before.diagonal;
    if (std::abs(leg.turns[i]) == 1) {
        turn.kind = SmoothTurn::turn45;
    } else if (before.diagonal) {
        turn.kind = SmoothTurn::diagonal90;
    } else {
        turn.kind = SmoothTurn::turn90;
        // One newly entered cell on either side is enough to make this a search turn, which then
        // takes search_turn's figure instead of the table's.
        turn.search = before.search || after.search;
    }
    turn.figure = turn.search ? profile.search_turn : profile.turn(turn.kind);
    return turn;
}

// The turn that two smooth turns the same way with the straight between them make, if any.
bool join(const LegTurn& a, const LegTurn& b, const Straight& between, int a_eighths, int b_eighths,
          SmoothTurn& kind) {
    // The turns must go the same way: a right 90 followed by a left 90 stays two turns, however
    // short the straight between them.
    if (a.search || b.search || between.diagonal || sign(a_eighths) != sign(b_eighths))
        return false;
    const bool a90 = a.kind == SmoothTurn::turn90, b90 = b.kind == SmoothTurn::turn90;
    // Each turn takes one of the two half-steps between them, so nothing is left to drive.
    if (a90 && b90 && between.half_steps == 2) {
        kind = SmoothTurn::turn180;
        return true;
    }
    const bool a45 = a.kind == SmoothTurn::turn45, b45 = b.kind == SmoothTurn::turn45;
    if (between.half_steps == 1 && ((a90 && b45) || (a45 && b90))) {
        kind = SmoothTurn::turn135;
        return true;
    }
    return false;
}

// The time of a straight between a turn (or rest) and a turn (or rest): each turn takes one
// of its half-steps.
double straight_between(const Straight& straight, double v_in, bool turn_in, double v_out,
                        bool turn_out, const MouseProfile& profile,
                        const HalfStepLengths& lengths) {
    // Each bool counts as 1: 5 half-steps between two turns leave 3, or 135 mm on 90 mm cells. The
    // floor of 0 covers a single half-step claimed by both turns.
    const int free = std::max(0, straight.half_steps - turn_in - turn_out);
    const StraightFigure& figure = straight.diagonal ? profile.diagonal : profile.straight;
    const double top =
        straight.search ? std::min(profile.search_speed, figure.speed) : figure.speed;
    const double mm = free * (straight.diagonal ? lengths.diagonal_mm : lengths.straight_mm);
    return straight_ms(mm, v_in, v_out, figure.accel, top);
}

// Differs from straight_between in that nothing brakes at the end, so there is no exit speed and
// only a turn before it takes a half-step.
double straight_into_goal(const Straight& straight, double v_in, bool turn_in,
                          const MouseProfile& profile, const HalfStepLengths& lengths) {
    const int free = std::max(0, straight.half_steps - turn_in);
    const StraightFigure& figure = straight.diagonal ? profile.diagonal : profile.straight;
    const double top =
        straight.search ? std::min(profile.search_speed, figure.speed) : figure.speed;
    const double mm = free * (straight.diagonal ? lengths.diagonal_mm : lengths.straight_mm);
    return straight_to_end_ms(mm, v_in, figure.accel, top);
}

// The straights up to each of the first `count` turns, and those turns.
double through_turns(const Leg& leg, const std::vector<LegTurn>& turns, std::size_t count,
                     const MouseProfile& profile, const HalfStepLengths& lengths) {
    double ms = 0, speed = leg.entry_speed;
    bool turn_in = leg.after_turn;
    for (std::size_t t = 0; t < count; ++t) {
        const LegTurn& turn = turns[t];
        // Indexing by turn.first skips the straight inside a joined turn, whose time is already in
        // that turn's figure.
        ms += straight_between(leg.straights[turn.first], speed, turn_in, turn.figure.speed, true,
                               profile, lengths);
        ms += turn.figure.ms;
        speed = turn.figure.speed;
        turn_in = true;
    }
    return ms;
}

} // namespace

std::vector<LegTurn> leg_turns(const Leg& leg, const MouseProfile& profile) {
    std::vector<LegTurn> out;
    const int count = static_cast<int>(leg.turns.size());
    for (int i = 0; i < count; ++i) {
        LegTurn turn = single_turn(leg, i, profile);
        SmoothTurn joined{};
        // The bound is tested first, so the last command never looks for a partner beyond the leg.
        if (i + 1 < count && join(turn, single_turn(leg, i + 1, profile), leg.straights[i + 1],
                                  leg.turns[i], leg.turns[i + 1], joined)) {
            turn.kind = joined;
            // Advancing i here also makes the loop skip the second command. Three right 90s with
            // two half-steps between each give a 180 and then a 90. from_diagonal stays that of
            // the first command.
            turn.last = ++i;
            turn.figure = profile.turn(joined);
        }
        out.push_back(turn);
    }
    return out;
}

double leg_ms(const Leg& leg, const MouseProfile& profile, const HalfStepLengths& lengths,
              LegEnd end) {
    if (leg.straights.empty()) return 0;
    const std::vector<LegTurn> turns = leg_turns(leg, profile);
    double ms = through_turns(leg, turns, turns.size(), profile, lengths);
    const double speed = turns.empty() ? leg.entry_speed : turns.back().figure.speed;
    const bool turn_in = !turns.empty() || leg.after_turn;
    const Straight& last = leg.straights.back();
    if (end == LegEnd::rest)
        return ms + straight_between(last, speed, turn_in, 0, false, profile, lengths);
    // through_turns has counted the whole last turn, so the part after the goal is entered comes
    // off again: a 90-degree turn of 375 ms gives back 187.5 ms.
    if (last.half_steps == 0 && !turns.empty()) {
        const LegTurn& turn = turns.back();
        return ms - turn.figure.ms *
                        (1 - share_before_last_half_step(turn.kind, turn.from_diagonal, lengths));
    }
    return ms + straight_into_goal(last, speed, turn_in, profile, lengths);
}

LegSplit split_leg(const Leg& leg, const MouseProfile& profile, const HalfStepLengths& lengths) {
    LegSplit out;
    const std::vector<LegTurn> turns = leg_turns(leg, profile);
    const int commands = static_cast<int>(leg.turns.size());
    // A turn that uses the leg's last command is dropped from the count, since a later command
    // could still join it. With three commands making a 180 and a 90, only the 180 is settled.
    std::size_t count = turns.size();
    while (count > 0 && turns[count - 1].last + 1 >= commands) --count;
    if (count == 0) {
        out.rest = leg;
        return out;
    }
    out.settled_ms = through_turns(leg, turns, count, profile, lengths);
    // Cutting both lists at the same index keeps one more straight than turns in the rest.
    const int from = turns[count - 1].last + 1;
    // The rest starts as through_turns left off, at this turn's speed and with the next half-step
    // taken, so settled_ms plus the rest's leg_ms gives the whole leg's time.
    out.rest.entry_speed = turns[count - 1].figure.speed;
    out.rest.after_turn = true;
    out.rest.straights.assign(leg.straights.begin() + from, leg.straights.end());
    out.rest.turns.assign(leg.turns.begin() + from, leg.turns.end());
    return out;
}

} // namespace sim
