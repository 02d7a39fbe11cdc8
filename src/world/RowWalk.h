// The points the view samples the level at, in the order it visits them.
#pragma once

#include "world/DrawingSpace.h"
#include "world/Turns.h"

#include <SFML/System/Vector2.hpp>

#include <algorithm>
#include <cmath>

/// The view's 120 depth rows start 250 units ahead of the hero and walk back
/// towards it; each row's samples walk out from the picture's middle to both
/// sides, a sample further apart the nearer the row. The view draws what it
/// meets at these points, and the spawn scan looks for spawn tiles at the same
/// points in the same order, so creatures wake where the player can see.
class RowWalk
{
public:
    static constexpr int Rows = 120;               ///< depth rows, far to near
    static constexpr float AheadOfHero = 250.f;    ///< distance of the first row from the hero
    static constexpr float Centre = static_cast<float>(DrawingSpace::Width / 2); ///< the picture's middle

    /// The walk of a view from `position` facing `heading`.
    RowWalk(sf::Vector2f position, float heading)
        : s(std::sin(heading)), c(std::cos(heading)), rx(std::sin(heading + Turns::RoundedHalfPi)),
          rz(std::cos(heading + Turns::RoundedHalfPi)), ox(position.x - AheadOfHero * s), oz(position.y - AheadOfHero * c)
    {
    }

    /// Visits row `i`'s samples, calling `sample(sx, j, xi, zi)` with the
    /// sample's place across the picture, its lateral index (0, 1, ... to the
    /// right, -1, -2, ... to the left, alternating from the middle out) and the
    /// integer world point it lands on; then steps on to the next row.
    template <class Sample>
    void walkRow(int i, Sample&& sample)
    {
        const float step = static_cast<float>(i) * 0.1f + 1.f;
        float n = 0.f;
        int jr = 0, jl = 0;
        while (n < Centre)
        {
            visit(n + Centre, jr, sample);
            visit(Centre - n, jl, sample);
            ++jr;
            --jl;
            n += step;
        }
        advance(i);
    }

    /// The number of samples row `i` has on each side of the picture's middle.
    static int samplesPerSide(int i)
    {
        const float step = static_cast<float>(i) * 0.1f + 1.f;
        int count = 0;
        for (float n = 0.f; n < Centre; n += step)
            ++count;
        return count;
    }

    /// The integer world point the current row's sample of lateral index `j` lands on.
    sf::Vector2i pointAt(int j) const
    {
        const float x = static_cast<float>(j) * rx + ox;
        const float z = static_cast<float>(j) * rz + oz;
        return sf::Vector2i(static_cast<int>(x), static_cast<int>(z));
    }

    /// The lateral direction, world units per lateral index.
    sf::Vector2f lateral() const { return sf::Vector2f(rx, rz); }

    /// Steps on from row `i` to the next without visiting its samples.
    void advance(int i)
    {
        const double advance = std::max(1.0, (100 - i) * 0.05);
        depth = static_cast<float>(depth + advance);
        ox = static_cast<float>(ox + s * advance);
        oz = static_cast<float>(oz + c * advance);
    }

    float depth = 0.f; ///< how far the rows walked so far

private:
    template <class Sample>
    void visit(float sx, int j, Sample& sample) const
    {
        const sf::Vector2i point = pointAt(j);
        sample(sx, j, point.x, point.y);
    }

    float s, c;   // the facing direction
    float rx, rz; // the lateral direction
    float ox, oz; // the row's middle
};
