// The step log for measuring the game's pace (bench/pace.sh reads it).
#pragma once

#include "platform/LogFile.h"

#include <SFML/System/Time.hpp>

#include <cstdint>
#include <iosfwd>

class StepClock;

/// With VELMORA_STEP_LOG naming a file, one line for each drawn picture: the
/// real time in microseconds its steps were taken at (between steps: the time
/// it was drawn for), the steps run so far, the attempt, the steps left out so
/// far because they fell due beyond the cap, and the game time it shows in
/// steps since the attempt began. Without it, only the counts are kept.
class StepLog
{
public:
    /// Opens the file VELMORA_STEP_LOG names, if it is set; a file it cannot
    /// write is named once on `errors`.
    explicit StepLog(std::ostream& errors);

    /// Counts one step.
    void step();
    /// Writes the line of a picture of attempt `attempt` drawn for real time
    /// `at`, showing `shown` steps of it, with `steps` its clock.
    void picture(sf::Time at, const StepClock& steps, int attempt, double shown);
    /// Adds the steps `steps` left out to the run's count, when its attempt ends.
    void endAttempt(const StepClock& steps);

    Platform::LogFile file;        ///< the log, or closed
    std::int64_t stepsRun = 0;     ///< steps of the whole run
    std::int64_t stepsDropped = 0; ///< steps left out by the attempts that have ended
};
