// On Windows the system deletes the game's temporary files itself: they are
// delete-on-close (platform/win32/TempFile.cpp), and every handle closes as a
// process ends, whatever ends it. No list is kept. A crash still ends the
// process at once with the exception's code, without a debugger or a dialogue
// that would keep it (and its files) around.
#include "platform/SignalCleanup.h"

#include <windows.h>

namespace Platform
{
namespace
{

LONG WINAPI onCrash(EXCEPTION_POINTERS*)
{
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

bool addSignalCleanup(const std::string&)
{
    static const bool installed = (SetUnhandledExceptionFilter(onCrash), true);
    return installed;
}

void removeSignalCleanup(const std::string&)
{
}

} // namespace Platform
