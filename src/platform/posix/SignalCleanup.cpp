#include "platform/SignalCleanup.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace Platform
{
namespace
{

// The handler may only call async-signal-safe functions, so the list is a
// fixed table of C strings filled in before the handler can see an entry.
// The game keeps two files; the rest is room for reloads.
constexpr int kSlots = 16;
constexpr std::size_t kPathBytes = 4096;

struct Slot
{
    std::atomic<bool> used{false};
    char path[kPathBytes] = {};
};

Slot slots[kSlots];

// Signals that end the process: asked to end (Ctrl+C, Ctrl+\, a closed
// terminal, kill) or a crash (abort, a bad address, a bad instruction, a
// division by zero).
const int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// A crash from an overflowing stack leaves no stack to run the handler on.
alignas(16) char alternateStack[64 * 1024];

void deleteListedFiles()
{
    for (Slot& s : slots)
        if (s.used.load(std::memory_order_acquire))
            ::unlink(s.path);
}

void onFatalSignal(int signal)
{
    const int savedErrno = errno;
    deleteListedFiles();
    // Die of the same signal with its default action, so whoever waits for us
    // sees the usual status and a crash still leaves its core dump. The signal
    // is blocked while we run: it strikes as soon as the handler returns (a
    // crash re-runs its faulting instruction, which then meets the default).
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
    errno = savedErrno;
}

void useAlternateStack()
{
    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
}

// Takes over only signals that would simply end the process: one that is
// ignored (as under nohup) or handled by someone else (a debugger's helper,
// a sanitizer) stays theirs.
void installHandler()
{
    static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads these flags");
    useAlternateStack();
    for (int signal : kFatalSignals)
    {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) != 0)
            continue;
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction ours = {};
        ours.sa_handler = onFatalSignal;
        ours.sa_flags = SA_ONSTACK;
        sigemptyset(&ours.sa_mask);
        for (int other : kFatalSignals)
            sigaddset(&ours.sa_mask, other);
        sigaction(signal, &ours, nullptr);
    }
    // A library may end the process with exit() (Xlib does when the X server
    // goes away), which runs no destructor of ours.
    static const bool atExit = std::atexit(deleteListedFiles) == 0;
    (void)atExit;
}

} // namespace

bool addSignalCleanup(const std::string& path)
{
    if (path.size() >= kPathBytes)
        return false;
    installHandler();
    for (Slot& s : slots)
    {
        if (s.used.load(std::memory_order_relaxed))
            continue;
        std::memcpy(s.path, path.c_str(), path.size() + 1);
        s.used.store(true, std::memory_order_release);
        return true;
    }
    return false;
}

void removeSignalCleanup(const std::string& path)
{
    for (Slot& s : slots)
        if (s.used.load(std::memory_order_relaxed) && path == s.path)
        {
            s.used.store(false, std::memory_order_release);
            return;
        }
}

} // namespace Platform
