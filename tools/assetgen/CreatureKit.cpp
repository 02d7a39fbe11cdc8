/*
 * Builds shaded bodies, limbs, eyes and sparkles out of the basic Canvas shapes. Paths come as
 * point lists, for instance from bezier, and are stroked by taperedStroke, which litTube uses
 * twice for a dark body and a light streak. Nothing is kept between calls: everything lands in the
 * canvas passed in, inside its current window, and later calls cover earlier ones.
 */
#include "CreatureKit.h"

#include <algorithm>
#include <cmath>

namespace Art
{

namespace
{
constexpr float Pi = 3.14159265f;
}

float framePhase(int k, int n)
{
    return 2.f * Pi * static_cast<float>(k) / static_cast<float>(n);
}

void litEllipse(Canvas& c, float cx, float cy, float rx, float ry, sf::Color dark, sf::Color light)
{
    if (rx <= 0.f || ry <= 0.f)
        return;
    // light from the upper left, a little in front
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    const int x0 = static_cast<int>(std::floor(cx - rx - 1)), x1 = static_cast<int>(std::ceil(cx + rx + 1));
    const int y0 = static_cast<int>(std::floor(cy - ry - 1)), y1 = static_cast<int>(std::ceil(cy + ry + 1));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px)
        {
            const float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
            const float d2 = dx * dx + dy * dy;
            const float edge = (1.f - std::sqrt(d2)) * std::min(rx, ry);
            if (edge <= -0.5f)
                continue;
            // Treats the ellipse as the front of a ball and finds the depth of its surface.
            // Soft-edge pixels have d2 slightly above 1, so the max avoids the root of a negative
            // number.
            const float dz = std::sqrt(std::max(0.f, 1.f - d2));
            // The centre gets 0.66 of the light colour; the brightest spot, near 1, lies at about
            // (-0.45, -0.6) of the radii.
            const float lambert = std::max(0.f, dx * lx + dy * ly + dz * lz);
            c.blend(px, py, mix(dark, light, lambert), std::min(1.f, edge + 0.5f));
        }
}

// Returns steps + 1 points including both ends, so `steps` must be at least 1.
Points bezier(sf::Vector2f p0, sf::Vector2f p1, sf::Vector2f p2, sf::Vector2f p3, int steps)
{
    Points pts;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps), u = 1.f - t;
        pts.push_back(p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t));
    }
    return pts;
}

void taperedStroke(Canvas& c, const Points& path, float w0, float w1, sf::Color col)
{
    // A single point has no segment to draw, so it becomes a dot.
    if (path.size() == 1)
        c.fillCircle(path[0].x, path[0].y, w0 * 0.5f, col);
    const float segments = static_cast<float>(path.size() - 1);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        // Width is taken at the middle of each segment: going from 17 to 3 in two segments gives
        // 13.5 and 6.5.
        const float t = (static_cast<float>(i) + 0.5f) / segments;
        c.line(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, w0 + (w1 - w0) * t, col);
    }
}

void litTube(Canvas& c, const Points& path, float w0, float w1, sf::Color dark, sf::Color light)
{
    taperedStroke(c, path, w0, w1, dark);
    Points streak;
    for (const auto& p : path)
        streak.push_back(p);
    // shift the streak towards the light by a quarter of the local width
    const float segments = static_cast<float>(std::max<std::size_t>(1, path.size() - 1));
    for (std::size_t i = 0; i < streak.size(); ++i)
    {
        // At width 10 the streak moves 2.2 pixels left and up and is 3.5 wide, which keeps it
        // inside the tube.
        const float w = w0 + (w1 - w0) * static_cast<float>(i) / segments;
        streak[i] += sf::Vector2f(-0.22f * w, -0.22f * w);
    }
    taperedStroke(c, streak, w0 * 0.35f, w1 * 0.35f, light);
}

void glowEye(Canvas& c, float x, float y, float r, sf::Color glow)
{
    // Halo first, then the disc, then the hot spot, each smaller and on top of the last.
    c.radialGlow(x, y, r * 2.6f, withAlpha(glow, 0.55f), withAlpha(glow, 0.f));
    c.fillEllipse(x, y, r, r, glow);
    const sf::Color hot = mix(glow, sf::Color::White, 0.75f);
    c.fillEllipse(x - r * 0.2f, y - r * 0.2f, r * 0.5f, r * 0.5f, hot);
}

void sparkle(Canvas& c, float x, float y, float len, sf::Color col)
{
    c.line(x - len, y, x + len, y, 1.f, withAlpha(col, 0.8f));
    c.line(x, y - len, x, y + len, 1.f, withAlpha(col, 0.8f));
    c.line(x - len * 0.4f, y - len * 0.4f, x + len * 0.4f, y + len * 0.4f, 1.f, withAlpha(col, 0.5f));
    c.line(x - len * 0.4f, y + len * 0.4f, x + len * 0.4f, y - len * 0.4f, 1.f, withAlpha(col, 0.5f));
    c.radialGlow(x, y, len * 0.6f, col, withAlpha(col, 0.f));
}

sf::Color withAlpha(sf::Color col, float alpha)
{
    // Replaces the alpha instead of scaling it, so any earlier transparency is lost; 0.55 becomes
    // 140.
    col.a = static_cast<sf::Uint8>(std::clamp(alpha * 255.f + 0.5f, 0.f, 255.f));
    return col;
}

} // namespace Art
