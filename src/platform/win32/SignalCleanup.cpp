// On Windows the one sudden end we can still act on is an unhandled exception
// (a crash). The game is a GUI program: no console events ever reach it, and
// TerminateProcess leaves no chance on any system.
#include "platform/SignalCleanup.h"

#include "platform/win32/WideString.h"

#include <windows.h>

#include <atomic>
#include <cwchar>

namespace Platform
{
namespace
{

// The handler runs on a crashed thread, so the list is a fixed table filled
// in before the handler can see an entry.
constexpr int kSlots = 16;
constexpr std::size_t kPathChars = 4096;

struct Slot
{
    std::atomic<bool> used{false};
    wchar_t path[kPathChars] = {};
};

Slot slots[kSlots];

void deleteAll()
{
    for (Slot& s : slots)
        if (s.used.load(std::memory_order_acquire))
            DeleteFileW(s.path);
}

// The process then ends with the exception's code, without a debugger.
LONG WINAPI onCrash(EXCEPTION_POINTERS*)
{
    deleteAll();
    return EXCEPTION_EXECUTE_HANDLER;
}

void installHandler()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    SetUnhandledExceptionFilter(onCrash);
}

} // namespace

bool addSignalCleanup(const std::string& path)
{
    const std::wstring wide = toWide(path);
    if (wide.size() >= kPathChars)
        return false;
    installHandler();
    for (Slot& s : slots)
    {
        if (s.used.load(std::memory_order_relaxed))
            continue;
        std::wmemcpy(s.path, wide.c_str(), wide.size() + 1);
        s.used.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

void removeSignalCleanup(const std::string& path)
{
    const std::wstring wide = toWide(path);
    for (Slot& s : slots)
        if (s.used.load(std::memory_order_relaxed) && wide == s.path)
        {
            s.used.store(false, std::memory_order_release);
            return;
        }
}

} // namespace Platform
