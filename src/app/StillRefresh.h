// When a still picture is drawn again.
#pragma once

#include <SFML/System/Time.hpp>

/// A still picture (the title, the pause) is drawn at once when something in
/// it or around it changed, and else every two seconds, in case the window system
/// lost it; in between the run only waits for its steps, costing next to nothing.
class StillRefresh
{
public:
    /// The longest a still goes undrawn.
    static constexpr int RefreshMs = 2000;

    /// True when the still is to be drawn at `now`: the first time, when
    /// `changed`, or a refresh after RefreshMs.
    bool due(sf::Time now, bool changed);

private:
    bool m_drawn = false;
    sf::Time m_last;
};
