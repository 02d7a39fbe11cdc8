#include "platform/SignalCleanup.h"

#include <atomic>
#include <cerrno>
#include <csignal>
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

const int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onFatalSignal(int signal)
{
    const int savedErrno = errno;
    for (Slot& s : slots)
        if (s.used.load(std::memory_order_acquire))
            ::unlink(s.path);
    // Die of the same signal, so whoever waits for us sees the usual status.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
    errno = savedErrno;
}

// Takes over only signals that would simply end the process: one that is
// ignored (as under nohup) or handled by someone else stays theirs.
void installHandler()
{
    static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads these flags");
    for (int signal : kFatalSignals)
    {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) != 0)
            continue;
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction ours = {};
        ours.sa_handler = onFatalSignal;
        sigemptyset(&ours.sa_mask);
        for (int other : kFatalSignals)
            sigaddset(&ours.sa_mask, other);
        sigaction(signal, &ours, nullptr);
    }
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
