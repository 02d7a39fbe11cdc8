/*
 * Restarts the refresh interval at every draw it grants, whatever prompted it.
 */
#include "app/StillRefresh.h"

bool StillRefresh::due(sf::Time now, bool changed)
{
    if (m_drawn && !changed && (now - m_last).asMilliseconds() < RefreshMs)
        return false;
    m_drawn = true;
    m_last = now;
    return true;
}
