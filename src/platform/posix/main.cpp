// Program entry: the command line after the program name, joined by single
// spaces, is what the game reads ("double" and the replay words).
#include "app/FatalError.h"
#include "app/Game.h"

#include <csignal>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    // A reader gone from the error stream or a log (`velmora 2>&1 | head`, a
    // FIFO's reader quitting) would otherwise end the game on its next line and
    // leave its music files: the failed write is that stream's error alone.
    std::signal(SIGPIPE, SIG_IGN);
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    try
    {
        Game game;
        return game.run(commandLine);
    }
    catch (const std::exception& e)
    {
        // The game and its music files are gone by now.
        reportFatalError(e.what());
        return 1;
    }
}
