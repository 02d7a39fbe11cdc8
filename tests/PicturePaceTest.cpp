// When pictures stand between the steps and when the next may start, from the
// costs and swaps of the last pictures.
#include "app/PicturePace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

/// `pictures` pictures of cost `costUs` whose swaps take `swapUs` and end
/// `gapUs` apart, the last one started at 10 s.
PicturePace paced(bool smooth, bool software, int refreshHz, int pictures, sf::Int64 costUs, sf::Int64 swapUs,
                  sf::Int64 gapUs)
{
    PicturePace pace(smooth, software, refreshHz);
    const sf::Time last = sf::seconds(10.f);
    for (int n = pictures - 1; n >= 0; --n)
    {
        const sf::Time start = last - sf::microseconds(n * gapUs);
        pace.shown(start, sf::microseconds(costUs), sf::microseconds(swapUs), start + sf::microseconds(costUs + swapUs));
    }
    return pace;
}

TEST(PicturePaceTest, BetweenStepsOrOneAStep)
{
    struct Case
    {
        std::string name;
        bool smooth, software;
        int pictures;
        sf::Int64 costUs;
        bool between;
    };
    const std::vector<Case> cases = {
        {"the raw steps asked for", false, false, 20, 2000, false},
        {"a graphics card: from the first picture", true, false, 0, 0, true},
        {"on the CPU: one a step until three pictures are timed", true, true, 2 * PicturePace::TimedEvery + 0, 2000,
         false},
        {"on the CPU, pictures under half a step", true, true, 2 * PicturePace::TimedEvery + 1, 8000, true},
        {"on the CPU, pictures of half a step or more", true, true, 2 * PicturePace::TimedEvery + 1, 8400, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paced(c.smooth, c.software, 60, c.pictures, c.costUs, 100, 16667).betweenSteps(), c.between)
            << c.name;
}

// A rasteriser on the CPU fills a picture after its drawing calls return:
// the pictures timed to the end of their filling decide.
TEST(PicturePaceTest, OnTheCpuTheTimedPicturesDecide)
{
    PicturePace pace(true, true, 60);
    for (int n = 0; n <= 2 * PicturePace::TimedEvery; ++n)
    {
        const sf::Time start = sf::microseconds(n * 16667);
        const sf::Time cost = sf::microseconds(pace.timesToItsEnd() ? 20000 : 1000);
        pace.shown(start, cost, sf::microseconds(500), start + cost + sf::microseconds(500));
    }
    EXPECT_FALSE(pace.betweenSteps());
}

TEST(PicturePaceTest, TheNextPictureWaitsForTheDisplayOrTheClock)
{
    struct Case
    {
        std::string name;
        int refreshHz, pictures;
        sf::Int64 swapUs, gapUs;
        bool swapsWait;
        sf::Int64 afterLastUs; // when the next picture may start, after the last one's start
    };
    const std::vector<Case> cases = {
        {"swaps that wait at 144 Hz: at once", 60, 20, 5000, 6944, true, 0},
        {"swaps that wait at 240 Hz: at once", 60, 20, 3000, 4167, true, 0},
        {"swaps that wait at 360 Hz: no more than 240 a second", 60, 20, 2000, 2778, true, 4166},
        {"swaps that do not wait, at 75 Hz", 75, 20, 200, 1000, false, 13333},
        {"swaps that do not wait, the rate unknown: 60 a second", 0, 20, 200, 1000, false, 16666},
        {"swaps that do not wait, a 360 Hz display: 240 a second", 360, 20, 200, 1000, false, 4166},
        {"the first pictures: taken to wait", 75, 2, 200, 1000, true, 0},
    };
    for (const Case& c : cases)
    {
        const PicturePace pace = paced(true, false, c.refreshHz, c.pictures, 1000, c.swapUs, c.gapUs);
        EXPECT_EQ(pace.swapsWait(), c.swapsWait) << c.name;
        EXPECT_EQ((pace.nextPicture() - sf::seconds(10.f)).asMicroseconds(), c.afterLastUs) << c.name;
    }
}

// The refresh each picture stands for stays on the display's grid whatever
// the moment this thread wakes after the swap.
TEST(PicturePaceTest, RefreshesStayOnTheGrid)
{
    struct Case
    {
        std::string name;
        std::vector<sf::Int64> lateUs; // how late each swap's end comes after its refresh of 144 Hz
        std::vector<int> refreshes;    // the refresh it waited for, counted from the first
        std::vector<sf::Int64> gridUs; // where the refresh found should lie after it, within 250 us
    };
    const sf::Int64 period = 6944;
    const std::vector<Case> cases = {
        {"wake-ups late by up to 0.6 ms", {100, 600, 50, 400, 200, 0, 550}, {0, 1, 2, 3, 4, 5, 6},
         {100, 100, 100, 100, 100, 100, 100}},
        {"one wake-up 3 ms late", {100, 100, 3000, 100, 100}, {0, 1, 2, 3, 4}, {100, 100, 100, 100, 100}},
        {"a refresh left out", {100, 100, 100, 100}, {0, 1, 3, 4}, {100, 100, 100, 100}},
        {"a new phase for good: the grid starts again", {100, 3000, 3000, 3000, 3000}, {0, 1, 2, 3, 4},
         {100, 100, 100, 3000, 3000}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PicturePace pace(true, false, 144);
        // Pictures before these have set the pace: swaps that wait, a refresh apart.
        const sf::Time first = sf::seconds(10.f);
        for (int n = 8; n > 0; --n)
        {
            const sf::Time ended = first - sf::microseconds(n * period - 100);
            pace.shown(ended - sf::microseconds(5000), sf::microseconds(1000), sf::microseconds(5000), ended);
            pace.refreshAt(ended);
        }
        for (std::size_t k = 0; k < c.lateUs.size(); ++k)
        {
            const sf::Time refresh = first + sf::microseconds(c.refreshes[k] * period);
            const sf::Time ended = refresh + sf::microseconds(c.lateUs[k]);
            pace.shown(ended - sf::microseconds(5000), sf::microseconds(1000), sf::microseconds(5000), ended);
            EXPECT_NEAR((pace.refreshAt(ended) - refresh).asMicroseconds(), c.gridUs[k], 250) << "swap " << k;
        }
    }
}

} // namespace
