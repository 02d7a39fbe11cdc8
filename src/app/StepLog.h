// The step log for measuring the game's pace (bench/pace.sh reads it).
#pragma once

#include "platform/LogFile.h"

#include <cstdint>
#include <iosfwd>

class StepClock;

/// With VELMORA_STEP_LOG naming a file, one line for each drawn picture: the
/// real time in microseconds its steps were taken at, the steps run so far,
/// the attempt, and the steps left out so far because they fell due beyond
/// the cap. Without it, only the counts are kept.
class StepLog
{
public:
    /// Opens the file VELMORA_STEP_LOG names, if it is set; a file it cannot
    /// write is named once on `errors`.
    explicit StepLog(std::ostream& errors);

    /// Counts one step of attempt `attempt` taken from `steps`; a drawn one also writes its line.
    void step(const StepClock& steps, int attempt, bool drawn);
    /// Adds the steps `steps` left out to the run's count, when its attempt ends.
    void endAttempt(const StepClock& steps);

    Platform::LogFile file;        ///< the log, or closed
    std::int64_t stepsRun = 0;     ///< steps of the whole run
    std::int64_t stepsDropped = 0; ///< steps left out by the attempts that have ended
};
