/*
 * Builds ornaments from simple shapes sent through a MirrorPen, so the same coordinates can serve
 * the left or right edge of a picture. Shapes are layered back to front: a wider dark silhouette
 * first, then the body colour, then highlights, so reordering the calls would bury detail. The
 * iron bar instead shades its body pixel by pixel before the rivets go on top. No state is kept
 * here between calls; results go straight to the pen's canvas.
 */
#include "GothicOrnaments.h"

#include <algorithm>
#include <cmath>

namespace Art
{
namespace Gothic
{

namespace
{

const sf::Color Stem(36, 22, 22);
const sf::Color StemLight(104, 66, 56);
const sf::Color Thorn(54, 32, 30);
const sf::Color ThornTip(176, 150, 120);

sf::Vector2f unit(sf::Vector2f v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero-length vector yields straight down instead of a division by zero.
    return len > 0.f ? v / len : sf::Vector2f(0.f, 1.f);
}

} // namespace

void skull(MirrorPen& pen, float cx, float cy, float size)
{
    const float s = size;
    // dark rim first so the bone stands out on any ground
    pen.ellipse(cx, cy - 0.12f * s, 0.45f * s, 0.41f * s, Socket);
    pen.ellipse(cx, cy + 0.2f * s, 0.32f * s, 0.26f * s, Socket);
    pen.ellipse(cx, cy + 0.2f * s, 0.29f * s, 0.23f * s, BoneShade);
    pen.ellipse(cx, cy - 0.12f * s, 0.42f * s, 0.38f * s, Bone);
    // Shade sits right of centre and the highlight up and to the left, suggesting light from the
    // upper left; a mirrored pen flips that to the upper right.
    pen.ellipse(cx + 0.12f * s, cy - 0.02f * s, 0.3f * s, 0.3f * s, sf::Color(BoneShade.r, BoneShade.g, BoneShade.b, 110));
    pen.ellipse(cx - 0.14f * s, cy - 0.28f * s, 0.13f * s, 0.09f * s, sf::Color(245, 238, 215, 200));
    // cheekbones over the jaw
    pen.ellipse(cx - 0.2f * s, cy + 0.08f * s, 0.12f * s, 0.08f * s, Bone);
    pen.ellipse(cx + 0.2f * s, cy + 0.08f * s, 0.12f * s, 0.08f * s, Bone);
    // eye sockets with a faint ember deep inside
    for (float side : {-1.f, 1.f})
    {
        pen.ellipse(cx + side * 0.17f * s, cy - 0.02f * s, 0.12f * s, 0.11f * s, Socket);
        pen.glow(cx + side * 0.17f * s, cy, 0.07f * s + 0.8f, sf::Color(Ember.r, Ember.g, Ember.b, 200),
                 sf::Color(Ember.r, 0, 0, 0));
    }
    pen.polygon({{cx - 0.06f * s, cy + 0.18f * s}, {cx + 0.06f * s, cy + 0.18f * s}, {cx, cy + 0.08f * s}}, Socket);
    // teeth: a dark gap with upright marks
    pen.line(cx - 0.18f * s, cy + 0.3f * s, cx + 0.18f * s, cy + 0.3f * s, 0.05f * s + 0.6f, Socket);
    for (int i = -2; i <= 2; ++i)
        pen.line(cx + i * 0.075f * s, cy + 0.25f * s, cx + i * 0.075f * s, cy + 0.36f * s, 0.7f, Socket);
    // a crack down the crown
    pen.line(cx + 0.05f * s, cy - 0.5f * s, cx + 0.1f * s, cy - 0.36f * s, 0.8f, BoneShade);
    pen.line(cx + 0.1f * s, cy - 0.36f * s, cx + 0.04f * s, cy - 0.25f * s, 0.8f, BoneShade);
}

void ironBar(MirrorPen& pen, float x0, float width, float y0, float y1, float rivetStep)
{
    const int left = static_cast<int>(x0), right = static_cast<int>(x0 + width);
    for (int px = left; px < right; ++px)
    {
        // a rounded bar: bright near its left third, dark at both edges
        const float u = (px + 0.5f - x0) / width;
        // Peaks at u = 0.35 and reaches zero about 0.45 away, so the left edge keeps roughly 0.23
        // while everything past u = 0.81 is fully dark.
        const float shade = std::max(0.f, 1.f - std::abs(u - 0.35f) * 2.2f);
        const sf::Color col = mix(IronDark, IronLight, shade * 0.9f);
        for (int py = static_cast<int>(y0); py < static_cast<int>(y1); ++py)
        {
            // Integer division gives patches 2 pixels wide and 5 tall the same grain; its sign
            // picks lightening or darkening.
            const float grain = (hashNoise(px / 2, py / 5, 41) - 0.5f) * 0.12f;
            pen.blend(px, py, mix(col, grain > 0 ? IronLight : IronDark, std::abs(grain)));
        }
    }
    // Starts half a step in: y0 = 0, y1 = 100 and a step of 40 put rivets at 20 and 60. The step
    // must be positive or the loop never ends.
    for (float y = y0 + rivetStep * 0.5f; y < y1; y += rivetStep)
    {
        const float cx = x0 + width * 0.5f;
        pen.ellipse(cx, y, width * 0.28f + 0.6f, width * 0.28f + 0.6f, IronDark);
        pen.ellipse(cx, y, width * 0.28f, width * 0.28f, Iron);
        pen.ellipse(cx - width * 0.08f, y - width * 0.08f, width * 0.1f, width * 0.1f, IronLight);
    }
}

void scroll(MirrorPen& pen, float x, float y, float angle, float size, float turns, float spin, float thickness,
            sf::Color colour)
{
    // a spiral whose radius shrinks as it winds inwards from (x, y)
    const float side = angle + spin * 1.5707963f;
    // The centre lies `size` away at right angles to the heading, so the curve begins exactly at
    // (x, y). With angle 0, spin 1 and size 10 the centre is (x, y + 10) and the first point is
    // straight above it.
    const float cx = x + std::cos(side) * size, cy = y + std::sin(side) * size;
    const float start = side + 3.14159265f;
    // More turns get more segments, 80 for 1.5 turns; the extra 8 keeps the divisor above zero
    // when turns is 0.
    const int steps = static_cast<int>(48 * turns) + 8;
    const float total = turns * 2.f * 3.14159265f;
    std::vector<sf::Vector2f> points;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / steps;
        // The radius ends at 28% of `size`, leaving an open eye for the end knob.
        const float r = size * (1.f - 0.72f * t);
        const float a = start + spin * total * t;
        points.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    // The whole dark rim is drawn before any colour; doing both per segment would let the next
    // segment's rim cut across the colour already laid.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < steps; ++i)
        {
            const float w = thickness * (1.f - 0.55f * i / steps) + (pass == 0 ? 1.6f : 0.f);
            pen.line(points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y,
                     points[static_cast<std::size_t>(i) + 1].x, points[static_cast<std::size_t>(i) + 1].y, w,
                     pass == 0 ? IronDark : colour);
        }
    const sf::Vector2f end = points.back();
    pen.ellipse(end.x, end.y, thickness * 0.6f + 0.8f, thickness * 0.6f + 0.8f, IronDark);
    pen.ellipse(end.x, end.y, thickness * 0.6f, thickness * 0.6f, colour);
}

void thornyVine(MirrorPen& pen, const std::vector<sf::Vector2f>& path, float thickness, float thornStep)
{
    // Writing i + 1 < size() avoids unsigned wraparound on an empty path; fewer than two points
    // draw nothing.
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        pen.line(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, thickness + 1.6f, sf::Color(10, 4, 4));
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        pen.line(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, thickness, Stem);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        pen.line(path[i].x - 0.5f, path[i].y, path[i + 1].x - 0.5f, path[i + 1].y, thickness * 0.3f, StemLight);

    // Distances run along the whole path, so spacing carries over corners. With a step of 10 and
    // two segments of length 12, thorns fall at 5 and 15, the second a quarter of the way along
    // segment two.
    float travelled = 0.f, nextThorn = thornStep * 0.5f;
    int side = 1;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        const sf::Vector2f a = path[i], b = path[i + 1];
        const sf::Vector2f d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Repeated points have zero length and never enter this loop, so the division by len is
        // not reached for them.
        while (nextThorn < travelled + len)
        {
            const float t = (nextThorn - travelled) / len;
            const sf::Vector2f at = a + d * t, dir = unit(d);
            const sf::Vector2f n(-dir.y * side, dir.x * side);
            const float reach = thickness * 2.2f + 1.5f;
            // The tip leans back against the path direction, so reversing the path's point order
            // reverses the lean.
            const sf::Vector2f tip = at + n * reach - dir * (reach * 0.6f);
            const sf::Vector2f b0 = at + dir * (thickness * 0.9f), b1 = at - dir * (thickness * 0.9f);
            pen.polygon({b0, tip, b1}, Thorn);
            pen.line(tip.x, tip.y, tip.x - (tip.x - at.x) * 0.3f, tip.y - (tip.y - at.y) * 0.3f, 0.8f, ThornTip);
            side = -side;
            nextThorn += thornStep;
        }
        travelled += len;
    }
}

void stud(MirrorPen& pen, float cx, float cy, float r, sf::Color colour)
{
    pen.polygon({{cx, cy - r - 1.f}, {cx + r + 1.f, cy}, {cx, cy + r + 1.f}, {cx - r - 1.f, cy}}, IronDark);
    pen.polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, colour);
    // Lightens only the upper quarter of the diamond, as a facet catching light from above.
    pen.polygon({{cx, cy - r}, {cx + r * 0.5f, cy - r * 0.5f}, {cx, cy}, {cx - r * 0.5f, cy - r * 0.5f}},
                mix(colour, sf::Color::White, 0.35f));
}

} // namespace Gothic
} // namespace Art
