// Program entry: the command line after the program name, joined by single
// spaces, is what the game reads (only "double" means anything).
#include "app/FatalError.h"
#include "app/Game.h"

#include <exception>
#include <string>

int main(int argc, char** argv)
{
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
