/*
 * Turns real time into whole steps by dividing the time since origin by the step length and
 * subtracting the steps already run. Dropped backlogs and pauses move origin, not stepsRun, so the
 * steps' time stamps go on without a gap.
 */
#include "app/StepClock.h"

#include <SFML/System/Sleep.hpp>

StepClock::StepClock(sf::Time firstDue) : stepsRun(0), stepsDropped(0), origin(firstDue - sf::microseconds(StepMicroseconds))
{
}

int StepClock::take(sf::Time realNow)
{
    const std::int64_t elapsed = (realNow - origin).asMicroseconds();
    std::int64_t due = (elapsed >= 0 ? elapsed / StepMicroseconds : -1) - stepsRun;
    if (due <= 0)
        return 0;
    if (due > MaxStepsPerDraw)
    {
        // With 8 steps due, origin moves 3 step lengths (50001 microseconds) later and 5 steps
        // run; the part of a step already elapsed is kept.
        origin += sf::microseconds((due - MaxStepsPerDraw) * StepMicroseconds);
        stepsDropped += due - MaxStepsPerDraw;
        due = MaxStepsPerDraw;
    }
    stepsRun += due;
    takenAt = realNow;
    return static_cast<int>(due);
}

void StepClock::giveBack(int steps)
{
    stepsRun -= steps;
}

void StepClock::resume(sf::Time realNow)
{
    origin = realNow - stepTime(stepsRun + 1);
}

sf::Time StepClock::nextDue() const
{
    return origin + stepTime(stepsRun + 1);
}

float StepClock::between(sf::Time realNow) const
{
    const double steps = static_cast<double>((realNow - origin).asMicroseconds()) / StepMicroseconds;
    const double f = steps - static_cast<double>(stepsRun);
    return static_cast<float>(f < 0.0 ? 0.0 : f > 1.0 ? 1.0 : f);
}

sf::Time StepClock::stepTime(std::int64_t n)
{
    return sf::microseconds(n * StepMicroseconds);
}

int StepClock::awaitDue(const sf::Clock& clock)
{
    int due = take(clock.getElapsedTime());
    while (due == 0)
    {
        // The sleep can end early, so the loop asks take() again.
        sf::sleep(nextDue() - clock.getElapsedTime());
        due = take(clock.getElapsedTime());
    }
    return due;
}
