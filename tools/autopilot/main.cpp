// Plays the real game in its window with the autopilot at the controls, for
// watching: the title goes by on its own, and a fresh autopilot takes over
// every new attempt. Escape or closing the window ends the run as usual. The
// command line is the game's ("--record FILE" keeps the autopilot's run).
#include "app/Attempt.h"
#include "autopilot/Autopilot.h"
#include "app/Game.h"
#include "app/InputState.h"

#include <cstdint>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    Game game;
    std::unique_ptr<Autopilot> autopilot;
    int pilotedAttempt = 0;
    game.pilot = [&](const Attempt& attempt, std::uint32_t player) {
        if (!autopilot || attempt.attemptCount != pilotedAttempt)
        {
            autopilot = std::make_unique<Autopilot>();
            pilotedAttempt = attempt.attemptCount;
        }
        return autopilot->decide(attempt) | (player & ActQuit);
    };
    game.titleSeconds = 1.5f;
    return game.run(commandLine);
}
