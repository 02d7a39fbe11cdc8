// Shared brushes of the creature pictures: lit shapes, tapering strokes,
// glowing eyes and the frame phase of looping strips.
#pragma once

#include "Canvas.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace Art
{

using Points = std::vector<sf::Vector2f>;

/// Angle (radians) of frame `k` in a loop of `n` frames, so frame n would be frame 0 again.
float framePhase(int k, int n);

/// An ellipse shaded like a ball lit from the upper left front: `dark` on the
/// far side, `light` where it faces the light.
void litEllipse(Canvas& c, float cx, float cy, float rx, float ry, sf::Color dark, sf::Color light);

/// Points along the cubic Bezier curve p0..p3, `steps` segments.
Points bezier(sf::Vector2f p0, sf::Vector2f p1, sf::Vector2f p2, sf::Vector2f p3, int steps);

/// A stroke along `path` whose width runs from w0 at its start to w1 at its end.
void taperedStroke(Canvas& c, const Points& path, float w0, float w1, sf::Color col);

/// A limb or tentacle: a tapering stroke in `dark` with a thinner `light`
/// streak along its upper-left side, so it reads as round.
void litTube(Canvas& c, const Points& path, float w0, float w1, sf::Color dark, sf::Color light);

/// A glowing eye of radius r: a soft halo in `glow`, a bright iris and a hot centre.
void glowEye(Canvas& c, float x, float y, float r, sf::Color glow);

/// Tiny four-pointed sparkle of arm length `len`.
void sparkle(Canvas& c, float x, float y, float len, sf::Color col);

/// Lays the colour `shader(x, y)` (alpha included) over every pixel of the window.
template <typename Shader>
void paint(Canvas& c, Shader shader)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
        {
            const sf::Color col = shader(x + 0.5f, y + 0.5f);
            if (col.a > 0)
                c.blend(x, y, col);
        }
}

/// The same colour with another alpha.
sf::Color withAlpha(sf::Color col, float alpha);

} // namespace Art
