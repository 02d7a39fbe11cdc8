// When the attempts' pictures are drawn: at the display's own rate between the
// steps, or one at the end of each step's work.
#pragma once

#include <SFML/System/Time.hpp>

#include <array>
#include <cstdint>

/// Chooses from what the last pictures cost whether pictures stand between
/// the steps and when the next may start. Between steps, a display that waits
/// at each swap for its refresh paces the pictures itself; one whose swaps do
/// not wait is paced by the clock at its refresh rate. On a rasteriser on the
/// CPU pictures stand between the steps only while they cost under half a step,
/// as some pictures timed to the end of their filling show.
class PicturePace
{
public:
    static constexpr int MaxPicturesPerSecond = 240;       ///< the most pictures a second, whatever the display
    static constexpr int DefaultRefreshHz = 60;            ///< a display's rate when the system cannot say
    static constexpr int PicturesJudged = 16;              ///< the last pictures whose costs are weighed
    static constexpr std::int64_t WaitingSwapMicroseconds = 1000; ///< a swap this long waited for its refresh
    static constexpr int TimedEvery = 30;  ///< on the CPU, one picture in this many is timed to its end
    static constexpr int TimedJudged = 3;  ///< the timed pictures weighed before pictures go between steps

    /// Pictures between steps when `smooth`; `software` for a rasteriser on the
    /// CPU; `refreshHz` the display's rate as the system gives it (0: unknown).
    PicturePace(bool smooth, bool software, int refreshHz);

    /// True while pictures stand between the steps; false: one a step at most,
    /// drawn after the last step due, as the steps stand.
    bool betweenSteps() const;
    /// Real time from which the next picture between steps may start.
    sf::Time nextPicture() const;
    /// True when the next picture is to be timed to the end of its filling
    /// (the rasteriser waited for), not only to the end of its drawing calls.
    bool timesToItsEnd() const;
    /// A picture started at real time `start`, whose drawing took `cost`
    /// (to the end of its filling where timesToItsEnd said so) and whose swap
    /// took `swap` (waiting for the refresh, where it waits) and ended at real
    /// time `swapEnded`.
    void shown(sf::Time start, sf::Time cost, sf::Time swap, sf::Time swapEnded);
    /// The refresh that the last swap, which ended at real time `swapEnded`,
    /// waited for: the swaps' ends kept on an even grid of the refresh period
    /// they show, so that the moment this thread wakes after a swap does not
    /// show in the pictures.
    sf::Time refreshAt(sf::Time swapEnded);
    /// True while the swaps wait for the display's refresh.
    bool swapsWait() const;
    /// The display's refresh rate in use.
    int refreshHz() const { return m_refreshHz; }

    bool smooth; ///< the player wants pictures between the steps

private:
    static std::int64_t median(std::array<std::int64_t, PicturesJudged> values, int count);

    bool m_software;
    int m_refreshHz;
    std::array<std::int64_t, PicturesJudged> m_wholeCosts{}; // microseconds of the timed pictures, a ring
    std::array<std::int64_t, PicturesJudged> m_swaps{}; // microseconds, a ring
    std::array<std::int64_t, PicturesJudged> m_swapGaps{}; // microseconds from one swap's end to the next, a ring
    int m_count = 0;                                    // pictures weighed, up to PicturesJudged
    int m_next = 0;                                     // ring place of the next picture
    int m_timed = 0;                                    // timed pictures weighed, up to PicturesJudged
    int m_timedNext = 0;                                // ring place of the next timed picture
    std::int64_t m_pictures = 0;                        // pictures shown
    sf::Time m_lastStart;
    sf::Time m_lastSwapEnd;
    sf::Time m_grid;   // the last refresh on the grid
    int m_offGrid = 0; // swaps' ends off the grid in a row
};
