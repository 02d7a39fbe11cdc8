// The game's fixed clock, fed real times by hand: how many steps each frame
// runs for a display's refresh rate, a slow draw, a stall and the cap.
#include "app/StepClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

/// The steps each frame runs when frames end after these real durations; the
/// first frame comes at the first step's due time.
std::vector<int> stepsPerFrame(const std::vector<sf::Int64>& frameUs)
{
    StepClock clock(sf::seconds(2.f));
    sf::Time now = sf::seconds(2.f);
    std::vector<int> steps{clock.take(now)};
    for (const sf::Int64 us : frameUs)
    {
        now += sf::microseconds(us);
        steps.push_back(clock.take(now));
    }
    return steps;
}

TEST(StepClockTest, FrameDurationsToStepsRun)
{
    struct Case
    {
        std::string name;
        std::vector<sf::Int64> frameUs;
        std::vector<int> steps;
    };
    const std::vector<Case> cases = {
        {"60 Hz: one step a frame", {16667, 16667, 16667, 16667}, {1, 1, 1, 1, 1}},
        {"a frame a little early: nothing due yet", {16600, 67}, {1, 0, 1}},
        {"144 Hz: a step every 2 or 3 frames", {6944, 6944, 6944, 6944, 6944, 6944, 6944, 6944, 6944, 6944},
         {1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1}},
        {"41 ms draws: the steps catch up", {41000, 41000, 41000, 41000}, {1, 2, 2, 3, 2}},
        {"a stall of 3 s: 5 steps, then the even pace again", {16667, 3000000, 16667, 16667}, {1, 1, 5, 1, 1}},
        {"100 ms draws: the cap", {100000, 100000}, {1, 5, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepsPerFrame(c.frameUs), c.steps) << c.name;
}

TEST(StepClockTest, APauseIsNotCaughtUpOnAndStepsGivenBackRunLater)
{
    StepClock clock(sf::seconds(2.f));
    EXPECT_EQ(clock.take(sf::seconds(2.f)), 1);
    // Three steps due; the pause comes after the first of them.
    sf::Time now = sf::seconds(2.f) + StepClock::stepTime(3);
    EXPECT_EQ(clock.take(now), 3);
    clock.giveBack(2);
    EXPECT_EQ(clock.stepsRun, 2);
    // Ten paused seconds later: the next step is due at once, then the even pace.
    now += sf::seconds(10.f);
    clock.resume(now);
    EXPECT_EQ(clock.nextDue(), now);
    EXPECT_EQ(clock.take(now - sf::microseconds(1)), 0);
    EXPECT_EQ(clock.take(now), 1);
    EXPECT_EQ(clock.take(now + StepClock::stepTime(1) - sf::microseconds(1)), 0);
    EXPECT_EQ(clock.take(now + StepClock::stepTime(1)), 1);
    EXPECT_EQ(clock.stepsRun, 4);
    EXPECT_EQ(clock.stepsDropped, 0);
}

TEST(StepClockTest, SixtyStepsASecondWheneverDrawsKeepUp)
{
    struct Case
    {
        sf::Int64 frameUs;
        double stepsPerSecond;
    };
    // 60, 75, 144 and 240 Hz, a 41 ms draw, and 100 ms draws held down by the cap.
    for (const Case c : {Case{16667, 60.0}, Case{13333, 60.0}, Case{6944, 60.0}, Case{4167, 60.0}, Case{41000, 60.0},
                         Case{100000, 50.0}})
    {
        const std::vector<sf::Int64> frames(static_cast<std::size_t>(10000000 / c.frameUs), c.frameUs);
        int total = -1; // the first step comes at time 0
        for (const int n : stepsPerFrame(frames))
            total += n;
        const double seconds = static_cast<double>(frames.size() * c.frameUs) / 1e6;
        EXPECT_NEAR(total / seconds, c.stepsPerSecond, 0.1) << c.frameUs << " us frames";
    }
}

TEST(StepClockTest, StepsAreStampedOnTheEvenScheduleAndFallDueOnIt)
{
    StepClock clock(sf::milliseconds(500));
    EXPECT_EQ(clock.nextDue(), sf::milliseconds(500));
    EXPECT_EQ(clock.take(sf::milliseconds(499)), 0);
    EXPECT_EQ(clock.take(sf::milliseconds(500)), 1);
    EXPECT_EQ(clock.nextDue(), sf::microseconds(516667));
    // A dropped backlog moves the schedule on; the stamps go on counting steps.
    EXPECT_EQ(clock.take(sf::seconds(10.f)), StepClock::MaxStepsPerDraw);
    EXPECT_EQ(clock.stepsRun, 6);
    EXPECT_EQ(clock.stepsDropped, (10000000 - 500000) / 16667 + 1 - 6);
    EXPECT_EQ(clock.takenAt, sf::seconds(10.f));
    EXPECT_GT(clock.nextDue(), sf::seconds(10.f));
    EXPECT_LE(clock.nextDue(), sf::seconds(10.f) + sf::microseconds(16667));
    EXPECT_EQ(StepClock::stepTime(6), sf::microseconds(6 * 16667));
}

} // namespace

// A picture between steps shows the game one step behind real time, so that
// at a steady refresh rate the game time shown moves on evenly.
TEST(StepClockTest, PicturesBetweenStepsTrailRealTimeByOneStep)
{
    struct Case
    {
        std::string name;
        sf::Int64 afterDueUs; // real time after the last step taken fell due
        float between;
    };
    const std::vector<Case> cases = {
        {"the moment a step falls due: the step before it", 0, 0.f},
        {"a quarter step on", 16667 / 4, 0.25f},
        {"just before the next is due", 16666, 16666.f / 16667},
        {"the next step due but not yet taken: the last step whole", 20000, 1.f},
    };
    for (const Case& c : cases)
    {
        StepClock clock(sf::seconds(2.f));
        ASSERT_EQ(clock.take(sf::seconds(2.f) + StepClock::stepTime(2)), 3);
        const sf::Time dueAt = sf::seconds(2.f) + StepClock::stepTime(2);
        const sf::Time at = dueAt + sf::microseconds(c.afterDueUs);
        EXPECT_NEAR(clock.between(at), c.between, 1e-4f) << c.name;
    }
}
