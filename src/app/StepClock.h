// The game's fixed clock: 60 steps a second of real time on any display.
#pragma once

#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>

#include <cstdint>

/// Hands out the game's fixed steps against real time. Step n (from 1) falls
/// due n - 1 step lengths after the first, and its time stamp is n step
/// lengths, so the game runs the very step sequence of a driver that steps it
/// at an even 60 a second. The caller reads the real clock and passes it in.
class StepClock
{
public:
    static constexpr std::int64_t StepMicroseconds = 16667; ///< one step, 1/60 s as the drivers count it
    static constexpr int MaxStepsPerDraw = 5;               ///< most steps run between two draws

    /// A schedule whose first step falls due at real time `firstDue`.
    explicit StepClock(sf::Time firstDue);

    /// The number of steps due at real time `realNow` (0 to MaxStepsPerDraw),
    /// counted as run. A longer backlog is dropped: the game slows down rather
    /// than piling up work it cannot draw.
    int take(sf::Time realNow);
    /// Hands `steps` of the last take back, not run (the pause came before them).
    void giveBack(int steps);
    /// Starts the schedule again after a pause: the next step falls due at `realNow`,
    /// with no backlog of the paused time to catch up on.
    void resume(sf::Time realNow);
    /// Real time at which the next step falls due.
    sf::Time nextDue() const;
    /// Sleeps on `clock` until the next step falls due, then takes the steps due
    /// (at least one): the one place the run waits for its steps.
    int awaitDue(const sf::Clock& clock);
    /// How far a picture at real time `realNow` stands from the step before the
    /// last run toward the last, 0 to 1: the game time shown trails real time
    /// by one step, so that it always lies between two steps already run.
    float between(sf::Time realNow) const;
    /// The time stamp of step `n`.
    static sf::Time stepTime(std::int64_t n);

    std::int64_t stepsRun;     ///< steps handed out so far
    std::int64_t stepsDropped; ///< steps left out because they fell due beyond the cap
    sf::Time takenAt;          ///< real time of the last take that handed out steps
    sf::Time origin;       ///< real time of step 0; moves on when a backlog is dropped
};
