/*
 * Counts steps across attempts; each picture's line adds the current clock's dropped steps to
 * those of the attempts already ended.
 */
#include "app/StepLog.h"

#include "app/StepClock.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>

StepLog::StepLog(std::ostream& errors) : file("the step log", errors)
{
    if (const char* path = std::getenv("VELMORA_STEP_LOG"))
        file.open(path);
}

void StepLog::step()
{
    stepsRun += 1;
}

void StepLog::picture(sf::Time at, const StepClock& steps, int attempt, double shown)
{
    if (!file.isOpen())
        return;
    std::ostringstream line;
    line << at.asMicroseconds() << ' ' << stepsRun << ' ' << attempt << ' ' << stepsDropped + steps.stepsDropped << ' '
         << std::fixed << std::setprecision(3) << shown;
    file.writeLine(line.str());
}

void StepLog::endAttempt(const StepClock& steps)
{
    // Call this once per clock, after its last picture: picture() adds the same clock's count,
    // which would then go in twice.
    stepsDropped += steps.stepsDropped;
}
