#include "TuskShape.h"

#include <cmath>

namespace Art
{

namespace
{

// On screen (y down) this points to the right of a traveller heading along d.
sf::Vector2f rightNormal(sf::Vector2f d)
{
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 0.f ? sf::Vector2f(-d.y / len, d.x / len) : sf::Vector2f(1.f, 0.f);
}

} // namespace

std::vector<sf::Vector2f> tuskOutline(sf::Vector2f root, sf::Vector2f tip, float width, float bend, float narrowSide)
{
    const sf::Vector2f mid = (root + tip) * 0.5f + rightNormal(tip - root) * bend;
    std::vector<sf::Vector2f> bowed, inner;
    constexpr int Steps = 20;
    for (int i = 0; i <= Steps; ++i)
    {
        const float t = static_cast<float>(i) / Steps;
        const sf::Vector2f p = root * ((1 - t) * (1 - t)) + mid * (2 * t * (1 - t)) + tip * (t * t);
        const sf::Vector2f n = rightNormal((mid - root) * (2 * (1 - t)) + (tip - mid) * (2 * t));
        // rounder near the root, sharp at the point
        const float half = 0.5f * width * std::sqrt(1.f - t);
        bowed.push_back(p + n * (half * (1.f - narrowSide)));
        inner.push_back(p - n * half);
    }
    bowed.insert(bowed.end(), inner.rbegin(), inner.rend());
    return bowed;
}

} // namespace Art
