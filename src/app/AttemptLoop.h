// The attempts of a run, one step after another.
#pragma once

#include "assets/SoundEvent.h"
#include "world/DrawItem.h"

#include <cstdint>
#include <functional>

class Attempt;
class StepClock;
struct RunContext;

/// Plays one attempt at a time at 60 steps a second of real time: each step
/// reads the input, runs the attempt's steps, plays what they want heard and,
/// on the last step due, draws and shows the picture; a step that asks for the
/// pause keeps its picture as the still.
class AttemptLoop
{
public:
    /// Chooses each step's action bits instead of the player (the autopilot), from the
    /// attempt and the player's bits; empty for the player's own.
    using Pilot = std::function<std::uint32_t(const Attempt&, std::uint32_t)>;

    /// Attempts on `run`, drawn the way `submission` says.
    AttemptLoop(RunContext& run, Submission submission, const Pilot& pilot);

    /// Plays attempt number `attemptCount` of the run until its hero dies or the window closes.
    void play(int attemptCount);

private:
    /// What one step left behind.
    struct StepEnd
    {
        bool dead;   ///< the hero has died
        bool paused; ///< the step paused, and the pause is over
    };

    StepEnd step(Attempt& attempt, StepClock& steps, int i, int due);
    void hear(const Attempt& attempt, const SoundEvents& events);

    RunContext& m_run;
    Submission m_submission;
    const Pilot& m_pilot;
};
