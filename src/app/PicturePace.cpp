#include "app/PicturePace.h"

#include "app/StepClock.h"

#include <algorithm>
#include <cmath>

namespace
{

/// Pictures weighed before the swaps are judged: until then they are taken to wait.
constexpr int SwapsBeforeJudging = 4;
/// A display this much faster than the cap has its refreshes left out by the
/// clock; one at the cap is left to pace its own swaps.
constexpr double FasterThanTheCap = 1.1;
/// A swap's end this far off the grid, in refresh periods, starts the grid again.
constexpr double OffTheGrid = 0.25;
/// Swaps' ends off the grid one after another that start it again.
constexpr int OffGridRun = 3;
/// The share of a swap's end's distance from the grid that moves the grid.
constexpr double GridPull = 0.125;

} // namespace

PicturePace::PicturePace(bool smooth_, bool software, int refreshHz)
    : smooth(smooth_), m_software(software),
      m_refreshHz(refreshHz > 0 ? std::min(refreshHz, MaxPicturesPerSecond) : DefaultRefreshHz)
{
}

bool PicturePace::betweenSteps() const
{
    if (!smooth)
        return false;
    if (!m_software)
        return true;
    return m_timed >= TimedJudged && median(m_wholeCosts, m_timed) < StepClock::StepMicroseconds / 2;
}

bool PicturePace::timesToItsEnd() const
{
    return m_software && m_pictures % TimedEvery == 0;
}

bool PicturePace::swapsWait() const
{
    return m_count < SwapsBeforeJudging || median(m_swaps, m_count) >= WaitingSwapMicroseconds;
}

sf::Time PicturePace::nextPicture() const
{
    // A display whose swaps wait paces the pictures: the next begins as soon
    // as the last swap lets it, unless the refreshes come faster than the cap.
    const bool displayPaces = swapsWait();
    if (displayPaces && median(m_swapGaps, m_count) * MaxPicturesPerSecond * FasterThanTheCap >= 1e6)
        return m_lastStart;
    const double perSecond = displayPaces ? MaxPicturesPerSecond : m_refreshHz;
    return m_lastStart + sf::microseconds(static_cast<sf::Int64>(1e6 / perSecond));
}

sf::Time PicturePace::refreshAt(sf::Time swapEnded)
{
    // The period: the mean of the gaps near their median (a left-out refresh makes one twice as long).
    const std::int64_t middle = median(m_swapGaps, m_count);
    double sum = 0.0;
    int near = 0;
    for (int k = 0; k < m_count; ++k)
    {
        const std::int64_t gap = m_swapGaps[static_cast<std::size_t>(k)];
        if (gap * 4 > middle * 3 && gap * 4 < middle * 5)
        {
            sum += static_cast<double>(gap);
            ++near;
        }
    }
    if (m_count < SwapsBeforeJudging || near == 0)
    {
        m_grid = swapEnded;
        return m_grid;
    }
    const double period = sum / near;
    const double since = static_cast<double>((swapEnded - m_grid).asMicroseconds());
    const double predicted = std::round(since / period) * period;
    const double off = since - predicted;
    // One late wake-up is no new grid; a run of swaps off it is.
    const bool offGrid = std::abs(off) > OffTheGrid * period;
    m_offGrid = offGrid ? m_offGrid + 1 : 0;
    if (m_offGrid >= OffGridRun)
    {
        m_grid = swapEnded;
        m_offGrid = 0;
    }
    else
        m_grid += sf::microseconds(static_cast<sf::Int64>(std::llround(predicted + (offGrid ? 0.0 : off * GridPull))));
    return m_grid;
}

void PicturePace::shown(sf::Time start, sf::Time cost, sf::Time swap, sf::Time swapEnded)
{
    m_lastStart = start;
    const std::size_t at = static_cast<std::size_t>(m_next);
    if (timesToItsEnd())
    {
        m_wholeCosts[static_cast<std::size_t>(m_timedNext)] = cost.asMicroseconds();
        m_timedNext = (m_timedNext + 1) % PicturesJudged;
        m_timed = std::min(m_timed + 1, PicturesJudged);
    }
    ++m_pictures;
    m_swaps[at] = swap.asMicroseconds();
    m_swapGaps[at] = (swapEnded - m_lastSwapEnd).asMicroseconds();
    m_lastSwapEnd = swapEnded;
    m_next = (m_next + 1) % PicturesJudged;
    m_count = std::min(m_count + 1, PicturesJudged);
}

std::int64_t PicturePace::median(std::array<std::int64_t, PicturesJudged> values, int count)
{
    if (count == 0)
        return 0;
    const auto middle = values.begin() + count / 2;
    std::nth_element(values.begin(), middle, values.begin() + count);
    return *middle;
}
