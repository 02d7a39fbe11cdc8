// A long run of real attempts driven by random action bits, built with the
// address and undefined-behaviour sanitizers: it must end without an error, a
// leak, or memory that keeps growing.
//
// Usage: velmora_soak [frames] [seed] [plant-leak]
// "plant-leak" drops one attempt without destroying it, to show that the leak
// check still reports a leak of the game's own objects.
#include "app/Attempt.h"
#include "app/InputState.h"
#include "app/RunAssets.h"
#include "app/StepClock.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace
{

/// Resident set size of this process in KiB.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

/// Random action bits that play like a restless player: held keys change
/// every few frames, realm keys are rarer, releases come now and then.
class RandomPlayer
{
public:
    explicit RandomPlayer(unsigned seed) : m_random(seed) {}

    std::uint32_t next()
    {
        if (m_hold-- <= 0)
        {
            m_held = 0;
            const std::uint32_t moves[] = {ActForward, ActBackward, ActTurnLeft, ActTurnRight, ActAttack};
            for (std::uint32_t bit : moves)
                if (chance(0.4))
                    m_held |= bit;
            if (chance(0.08))
                m_held |= ActChaos;
            if (chance(0.1))
                m_held |= ActShadow;
            if (chance(0.15))
                m_held |= ActDarkness;
            m_hold = static_cast<int>(m_random() % 40);
        }
        std::uint32_t bits = m_held;
        if (chance(0.01))
            bits |= ActTogglePin;
        return bits;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p; }

    std::mt19937 m_random;
    std::uint32_t m_held = 0;
    int m_hold = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 30000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1234u;
    const bool plantLeak = argc > 3 && std::string(argv[3]) == "plant-leak";

    RunAssets run;

    RandomPlayer player(seed);
    int attemptCount = 0;
    long frame = 0, rssAt10000 = -1, rssLast = -1;
    int deaths = 0;
    while (frame < frames)
    {
        auto attempt = run.startAttempt(++attemptCount, Submission::OcclusionCulled);
        long attemptFrame = 0;
        while (frame < frames)
        {
            ++frame;
            ++attemptFrame;
            attempt->runFrame(player.next(), StepClock::stepTime(attemptFrame));
            // Nothing is drawn here, but every step's view is built and culled.
            attempt->view.build(*attempt->world);
            attempt->view.cull.plan(attempt->view.vertices, attempt->view.items);
            if (frame % 5000 == 0)
            {
                rssLast = residentKiB();
                if (frame == 10000)
                    rssAt10000 = rssLast;
                std::printf("frame %ld: attempt %d, %zu creatures, %zu effects, resident %ld KiB\n", frame,
                            attemptCount, attempt->enemies->creatures.size(), attempt->particles->animations.size(),
                            rssLast);
                std::fflush(stdout);
            }
            if (attempt->dead())
            {
                ++deaths;
                break;
            }
        }
        if (plantLeak)
            (void)attempt.release();
    }
    std::printf("%ld frames, %d attempts, %d deaths\n", frame, attemptCount, deaths);
    if (deaths == 0)
    {
        std::printf("FAIL: no death and rebirth happened\n");
        return 1;
    }
    if (rssAt10000 > 0 && rssLast > static_cast<long>(rssAt10000 * 1.2))
    {
        std::printf("FAIL: resident memory grew from %ld KiB at frame 10000 to %ld KiB\n", rssAt10000, rssLast);
        return 1;
    }
    std::printf("soak passed\n");
    return 0;
}
