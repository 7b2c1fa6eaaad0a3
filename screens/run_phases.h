// The phases of a run on the screen: the steps of the model (sim/run.h, sim/phases.h) shown
// as they come with the run planner and mouse_speed, the run keys polled where the phases
// poll them. Esc ends the steps there; their route lines stay on the screen.
#pragma once
#include <optional>

#include "screens/run_motion.h"
#include "sim/run.h"

// The steps of a run, or of one phase, on the screen.
class ShownSteps {
  public:
    explicit ShownSteps(sim::StepStream& steps) : steps_(steps) {}

    // Shows the steps as they come. Gives the phase a run enters before anything of it is
    // shown, so that the caller can draw its panel; the next call sets the phase up (its
    // route pictures, and for the exploration the mouse in the start cell facing north) and
    // shows on. Nothing once the steps have ended or Esc has stopped them at a poll. A phase
    // on its own loads its route pictures at its first route. "Impossible Path" waits for a
    // key.
    std::optional<sim::Phase> show();
    bool stopped() const { return stopped_; }

  private:
    sim::StepStream& steps_;
    std::optional<RoutePictures> lines_; // the phase's own, released as it ends
    bool entering_ = false;
    bool stopped_ = false;
};

// True when the run is to stop (Esc). Space pauses until the next Space; other keys,
// extended ones included, are dropped. Never waits unless paused.
bool poll_run_keys();
