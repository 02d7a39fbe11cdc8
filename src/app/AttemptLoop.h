// The attempts of a run, one step after another.
#pragma once

#include "app/PicturePace.h"
#include "assets/SoundEvent.h"
#include "world/DrawItem.h"

#include <SFML/System/Time.hpp>

#include <cstdint>
#include <functional>

class Attempt;
class ReplayPlayer;
class ReplayRecorder;
class StepClock;
struct RunContext;

/// Plays one attempt at a time at 60 steps a second of real time: each step
/// reads the input, runs the attempt's steps and plays what they want heard.
/// Pictures stand between the steps at the display's rate, or, where the pace
/// says not, one is drawn on the last step due; a step that asks for the pause
/// draws its picture as the still.
class AttemptLoop
{
public:
    /// Chooses each step's action bits instead of the player (the autopilot), from the
    /// attempt and the player's bits; empty for the player's own.
    using Pilot = std::function<std::uint32_t(const Attempt&, std::uint32_t)>;

    /// Attempts on `run`, drawn the way `submission` says; `software` for a
    /// rasteriser on the CPU, `refreshHz` the display's rate (0: unknown).
    AttemptLoop(RunContext& run, Submission submission, const Pilot& pilot, bool software, int refreshHz);

    /// Plays attempt number `attemptCount` of the run until its hero dies or the
    /// window closes (or, for a replay, its recorded steps run out or a key ends it).
    void play(int attemptCount);

    ReplayRecorder* recorder = nullptr; ///< records the steps, when given
    ReplayPlayer* player = nullptr;     ///< gives the steps' action bits instead of the input, when given
    float musicShare = 1.f;             ///< the music's share of the player's volume

private:
    /// What one step left behind.
    struct StepEnd
    {
        bool dead;   ///< the hero has died
        bool paused; ///< the step paused, and the pause is over
        bool over;   ///< the replay played has ended
    };

    StepEnd step(Attempt& attempt, StepClock& steps, int i, int due, bool drawsLast);
    void picture(Attempt& attempt, const StepClock& steps, sf::Time at, float between, double shown, bool keepStill);
    void hear(const Attempt& attempt, const SoundEvents& events);

    RunContext& m_run;
    Submission m_submission;
    const Pilot& m_pilot;
    PicturePace m_pace;
};
