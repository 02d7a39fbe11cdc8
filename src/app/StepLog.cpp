/*
 * Keeps run-wide totals over clocks that each count one attempt. endAttempt must be called once
 * per attempt, or its dropped steps go missing or count twice.
 */
#include "app/StepLog.h"

#include "app/StepClock.h"

#include <cstdlib>

StepLog::StepLog()
{
    if (const char* path = std::getenv("VELMORA_STEP_LOG"))
        file.open(path);
}

void StepLog::step(const StepClock& steps, int attempt, bool drawn)
{
    stepsRun += 1;
    // std::endl flushes, so each line reaches the file at once.
    if (drawn && file.is_open())
        file << steps.takenAt.asMicroseconds() << ' ' << stepsRun << ' ' << attempt << ' '
             << stepsDropped + steps.stepsDropped << std::endl;
}

void StepLog::endAttempt(const StepClock& steps)
{
    stepsDropped += steps.stepsDropped;
}
