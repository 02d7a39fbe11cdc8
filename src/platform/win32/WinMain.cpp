// Program entry on Windows: the command line Windows hands over (the part
// after the program name) is what the game reads ("double" and the replay words).
#include "app/FatalError.h"
#include "app/Game.h"
#include "platform/win32/WideString.h"

#include <windows.h>

#include <exception>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int)
{
    try
    {
        Game game;
        return game.run(Platform::toUtf8(commandLine ? commandLine : L""));
    }
    catch (const std::exception& e)
    {
        // The game and its music files are gone by now.
        reportFatalError(e.what());
        return 1;
    }
}
