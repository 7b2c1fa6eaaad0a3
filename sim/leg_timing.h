// The time of a leg: straights linked by single turn commands, from rest or from a turn
// already timed, to rest or into the goal. The clock's rules for straights and turns
// (sim/run_clock.h) are here.
#pragma once
#include <vector>

#include "sim/motion_timing.h"
#include "sim/mouse_profile.h"

namespace sim {

struct Straight {
    int half_steps = 0;
    bool diagonal = false;
    bool search = false; // crosses a cell the mouse had not been in
};

struct Leg {
    double entry_speed = 0;  // at its start: 0 from rest, else the timed turn's speed
    bool after_turn = false; // that turn takes the first straight's first half-step
    std::vector<Straight> straights;
    std::vector<int> turns; // eighths (1 or 2 either way); turns[i] links straights[i], [i + 1]
};

// A smooth turn of the leg: one turn command, or two that make a 135 or 180-degree turn.
struct LegTurn {
    int first = 0; // the index of its first turn command
    int last = 0;  // and of its last
    bool search = false;
    SmoothTurn kind = SmoothTurn::turn90;
    bool from_diagonal = false;
    TurnFigure figure;
};

// The leg's turns in order, the 135 and 180-degree turns taken from the left first.
std::vector<LegTurn> leg_turns(const Leg& leg, const MouseProfile& profile);

enum class LegEnd {
    rest, // the mouse stops at the end of the last straight
    goal, // the last straight ends as the mouse enters the goal: its last half-step is the
          // one that enters, not counted; with none after a turn, the goal is entered in
          // that turn's last half-step
};

double leg_ms(const Leg& leg, const MouseProfile& profile, const HalfStepLengths& lengths,
              LegEnd end);

// The early part of a long leg whose time no later motion can change: up to the last turn
// that is followed by another turn command. `rest` begins after it.
struct LegSplit {
    double settled_ms = 0;
    Leg rest;
};
LegSplit split_leg(const Leg& leg, const MouseProfile& profile, const HalfStepLengths& lengths);

} // namespace sim
