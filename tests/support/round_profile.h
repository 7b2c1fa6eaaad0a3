// A mouse profile of round figures, so that each piece of a timed run is easy to tell apart:
// 180 mm cells (90 mm half-steps).
#pragma once
#include "sim/mouse_profile.h"

namespace test {

inline sim::MouseProfile round_profile() {
    sim::MouseProfile p;
    p.name = "round";
    p.cell_mm = 180;
    p.search_speed = 200;
    p.search_turn = {300, 150};
    p.spin90_ms = 250;
    p.spin180_ms = 400;
    p.straight = {1000, 1000};
    p.diagonal = {800, 800};
    p.turns = {{{200, 500}, {300, 400}, {400, 300}, {500, 350}, {250, 450}}};
    return p;
}

} // namespace test
