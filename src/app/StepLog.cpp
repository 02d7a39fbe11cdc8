#include "app/StepLog.h"

#include "app/StepClock.h"

#include <cstdlib>
#include <string>

StepLog::StepLog(std::ostream& errors) : file("the step log", errors)
{
    if (const char* path = std::getenv("VELMORA_STEP_LOG"))
        file.open(path);
}

void StepLog::step(const StepClock& steps, int attempt, bool drawn)
{
    stepsRun += 1;
    if (drawn && file.isOpen())
        file.writeLine(std::to_string(steps.takenAt.asMicroseconds()) + ' ' + std::to_string(stepsRun) + ' ' +
                       std::to_string(attempt) + ' ' + std::to_string(stepsDropped + steps.stepsDropped));
}

void StepLog::endAttempt(const StepClock& steps)
{
    stepsDropped += steps.stepsDropped;
}
