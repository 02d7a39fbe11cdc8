// Short-lived effects: the Chaos shot's orb, a banished creature's dissolving
// flame, the splash of a hit and the bubble of a hurt. The game draws them
// small over the dark red ground, so they are bright, saturated and simple.
#include "Art.h"
#include "Canvas.h"
#include "FractalNoise.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Art
{

namespace
{

constexpr float Pi = 3.14159265f;

/// A colour with its alpha scaled by `a` (0..1).
sf::Color faded(sf::Color c, float a)
{
    c.a = static_cast<sf::Uint8>(std::clamp(c.a * a, 0.f, 255.f));
    return c;
}

/// A ray of light fading from the centre outwards.
void ray(Canvas& c, float cx, float cy, float angle, float length, float width, sf::Color col)
{
    constexpr int Segments = 6;
    for (int i = 0; i < Segments; ++i)
    {
        const float t0 = static_cast<float>(i) / Segments, t1 = static_cast<float>(i + 1) / Segments;
        c.line(cx + std::cos(angle) * length * t0, cy + std::sin(angle) * length * t0,
               cx + std::cos(angle) * length * t1, cy + std::sin(angle) * length * t1, width * (1.f - t0 * 0.6f),
               faded(col, 1.f - t0));
    }
}

// ---------------------------------------------------------------- orb

/// A pulsing blue orb with a turning four-pointed sparkle; four frames make a
/// quarter turn, which the star's symmetry closes into a loop.
void paintOrb(Canvas& c, int k)
{
    const float cx = 16.f, cy = 16.f;
    const float pulse = 0.5f + 0.5f * std::cos(2.f * Pi * k / 4.f);
    c.radialGlow(cx, cy, 15.5f, sf::Color(40, 110, 255, 150 + static_cast<int>(60 * pulse)), sf::Color(20, 60, 255, 0));
    c.radialGlow(cx, cy, 9.f + pulse, sf::Color(130, 200, 255, 255), sf::Color(50, 120, 255, 0));

    const float spin = k * Pi / 8.f;
    for (int i = 0; i < 4; ++i)
        ray(c, cx, cy, spin + i * Pi / 2.f, 14.f, 1.6f, sf::Color(210, 235, 255, 230));
    for (int i = 0; i < 4; ++i)
        ray(c, cx, cy, spin + Pi / 4.f + i * Pi / 2.f, 7.f, 1.2f, sf::Color(160, 210, 255, 200));

    c.fillCircle(cx, cy, 4.5f + pulse, sf::Color(190, 225, 255));
    c.fillCircle(cx, cy, 2.5f + 0.5f * pulse, sf::Color(255, 255, 255));

    // three sparks circling the orb; after four frames each stands where the
    // next one started
    for (int j = 0; j < 3; ++j)
    {
        const float a = 2.f * Pi * (j + k / 4.f) / 3.f + 0.4f;
        const float sx = cx + std::cos(a) * 10.f, sy = cy + std::sin(a) * 10.f;
        c.radialGlow(sx, sy, 2.5f, sf::Color(220, 240, 255, 255), sf::Color(80, 160, 255, 0));
        c.set(static_cast<int>(sx), static_cast<int>(sy), sf::Color(255, 255, 255));
    }
}

// ---------------------------------------------------------------- dissolve

/// Fire colours from faint ember red to a white-hot core.
sf::Color fireColour(float heat)
{
    struct Stop { float at; sf::Color colour; };
    static const Stop ramp[] = {{0.f, sf::Color(140, 0, 0, 0)},       {0.12f, sf::Color(170, 0, 0, 200)},
                                {0.3f, sf::Color(235, 25, 10, 255)},   {0.55f, sf::Color(255, 110, 20, 255)},
                                {0.78f, sf::Color(255, 210, 80, 255)}, {1.f, sf::Color(255, 255, 215, 255)}};
    heat = std::clamp(heat, 0.f, 1.f);
    for (std::size_t i = 1; i < std::size(ramp); ++i)
        if (heat <= ramp[i].at)
            return mix(ramp[i - 1].colour, ramp[i].colour, (heat - ramp[i - 1].at) / (ramp[i].at - ramp[i - 1].at));
    return ramp[std::size(ramp) - 1].colour;
}

/// Heat of the flame at a pixel: a teardrop licked sideways by noise.
float flameHeat(float x, float y, float t, int k)
{
    const float baseY = 56.f - 10.f * t, height = 46.f * (1.f - 0.3f * t);
    const float v = (baseY - y) / height; // 0 at the base, 1 at the tip
    if (v < -0.15f || v > 1.f)
        return 0.f;
    const float sway = (fractalNoise(x * 0.04f, y * 0.05f + k * 0.9f, 7, 2) - 0.5f) * 22.f * std::max(0.f, v);
    const float vv = std::max(0.f, v + 0.15f);
    const float ragged = 0.7f + 0.6f * smoothNoise(y * 0.22f + k * 1.3f, x > 32.f ? 3.f : 9.f, 17);
    const float halfWidth = 30.f * ragged * std::sqrt(vv) * std::pow(std::max(0.f, 1.f - v), 1.3f);
    if (halfWidth <= 0.f)
        return 0.f;
    const float across = std::abs(x - 32.f - sway) / halfWidth;
    if (across >= 1.f)
        return 0.f;
    const float body = std::sqrt(1.f - across);
    // tongues: noise stretched upwards and drifting up from frame to frame
    const float lick = fractalNoise(x * 0.16f, (y + k * 5.f) * 0.07f, 11, 3);
    return body * (0.2f + 1.5f * lick * lick) * (1.2f - 0.5f * v);
}

/// Frame 0 is a whole flame; later frames eat it away in ragged patches whose
/// edges glow, while embers drift up and out, until frame 6 is nearly empty.
void paintDissolve(Canvas& c, int k)
{
    const float t = k / 6.f;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            float heat = flameHeat(x + 0.5f, y + 0.5f, t, k);
            if (heat <= 0.f)
                continue;
            // spread the noise over 0..1 so the holes grow evenly frame by frame
            const float erosion = std::clamp((fractalNoise(x * 0.19f, y * 0.19f, 23, 3) - 0.3f) / 0.4f, 0.f, 1.f);
            const float cut = t * 1.1f - 0.1f;
            if (k > 0)
            {
                const float margin = erosion - cut;
                if (margin < 0.f)
                    continue;
                // the fresh edge of a hole burns brighter
                heat = heat * (1.f - 0.5f * t) + std::max(0.f, 0.1f - margin) * 5.f * heat;
            }
            c.blend(x, y, fireColour(heat), std::min(1.f, heat * 3.f));
        }

    if (k == 0)
        return;
    constexpr int Embers = 34;
    for (int i = 0; i < Embers; ++i)
    {
        const float birth = 1.f + (i % 3);
        if (k < birth)
            continue;
        const float age = k - birth + 1.f;
        const float sx = 20.f + 24.f * hashNoise(i, 1, 5), sy = 18.f + 34.f * hashNoise(i, 2, 5);
        const float vx = (sx - 32.f) * 0.09f + (hashNoise(i, 3, 5) - 0.5f) * 2.f;
        const float vy = -2.2f - 2.5f * hashNoise(i, 4, 5);
        const float life = 1.f - age / (7.5f - birth);
        if (life <= 0.f)
            continue;
        const float ex = sx + vx * age, ey = sy + vy * age;
        const float size = 0.6f + 0.8f * hashNoise(i, 6, 5) * life;
        c.radialGlow(ex, ey, size + 1.8f, faded(sf::Color(255, 90, 20, 200), life), sf::Color(200, 20, 0, 0));
        c.fillCircle(ex, ey, size, faded(fireColour(0.55f + 0.45f * life), std::min(1.f, life * 1.5f)));
    }
}

// ---------------------------------------------------------------- splash

const sf::Color Blood(225, 16, 28);
const sf::Color BloodDark(128, 0, 12);
const sf::Color BloodLight(255, 120, 110);

/// A drop flying outwards with a tail pointing back at the centre.
void droplet(Canvas& c, float cx, float cy, float angle, float dist, float size, float tail, float alpha)
{
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float x = cx + dx * dist, y = cy + dy * dist;
    c.line(x - dx * tail, y - dy * tail, x, y, size * 0.9f, faded(Blood, alpha));
    c.fillCircle(x, y, size, faded(Blood, alpha));
    c.fillCircle(x - dx * size * 0.3f - 0.3f, y - dy * size * 0.3f - 0.3f, size * 0.4f, faded(BloodLight, alpha));
}

/// A burst that grows and scatters: a blob with short streaks, a torn ring
/// of drops, then the last drops flying apart.
void paintSplash(Canvas& c, int k)
{
    const float cx = 16.f, cy = 16.f;
    constexpr int Drops = 11;
    if (k < 2)
    {
        const float r = k == 0 ? 5.f : 6.5f;
        c.fillCircle(cx, cy, r + 1.f, BloodDark);
        for (int i = 0; i < 7; ++i)
        {
            const float a = i * 2.f * Pi / 7.f + hashNoise(i, 0, 3) * 0.6f;
            const float lobe = r * (0.55f + 0.3f * hashNoise(i, 1, 3));
            c.fillCircle(cx + std::cos(a) * lobe, cy + std::sin(a) * lobe, r * 0.55f, Blood);
        }
        c.fillCircle(cx, cy, r, Blood);
        c.fillCircle(cx - r * 0.35f, cy - r * 0.35f, r * 0.35f, BloodLight);
        if (k == 1)
            c.fillCircle(cx + 1.f, cy + 1.f, r * 0.35f, sf::Color(90, 0, 8, 200));
    }
    else
    {
        c.fillCircle(cx, cy, 5.f, faded(BloodDark, 0.45f));
    }
    for (int i = 0; i < Drops; ++i)
    {
        const float a = i * 2.f * Pi / Drops + (hashNoise(i, 2, 3) - 0.5f) * 0.5f;
        const float speed = 0.7f + 0.5f * hashNoise(i, 3, 3);
        const float dist = (k == 0 ? 7.f : k == 1 ? 10.5f : 13.f) * speed + 1.f;
        const float size = (k == 0 ? 1.6f : k == 1 ? 1.5f : 1.1f) * (0.7f + 0.6f * hashNoise(i, 4, 3));
        const float tail = k == 0 ? 4.f : k == 1 ? 3.f : 1.5f;
        droplet(c, cx, cy, a, dist, size, tail, k == 2 ? 0.8f : 1.f);
    }
}

// ---------------------------------------------------------------- bubble

/// A translucent purple bubble around (28, 32), where the game anchors it:
/// clear in the middle, denser and bright at the rim, with a glossy highlight.
void paintBubble(Canvas& c, float radius)
{
    const float cx = 28.f, cy = 32.f;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy) / radius;
            if (d > 1.f + 1.5f / radius)
                continue;
            if (d < 1.f)
            {
                const float a = 0.22f + 0.6f * d * d * d * d;
                c.blend(x, y, mix(sf::Color(120, 40, 200), sf::Color(190, 90, 255), d), a);
            }
            const float ring = 1.f - std::abs(d - 1.f) * radius / 1.3f;
            if (ring > 0.f)
                c.blend(x, y, sf::Color(225, 160, 255), ring);
        }
    c.fillEllipse(cx - radius * 0.38f, cy - radius * 0.42f, radius * 0.28f, radius * 0.17f, sf::Color(255, 255, 255, 215));
    c.fillCircle(cx + radius * 0.45f, cy + radius * 0.45f, std::max(1.f, radius * 0.09f), sf::Color(255, 230, 255, 200));
}

} // namespace

void makeEffectArt(const std::string& dir)
{
    saveStrip(dir + "/orb.png", 32, 32, 4, paintOrb);
    saveStrip(dir + "/dissolve.png", 64, 64, 7, paintDissolve);
    saveStrip(dir + "/splash.png", 32, 32, 3, paintSplash);
    saveStrip(dir + "/bubble.png", 64, 64, 2, [](Canvas& c, int k) { paintBubble(c, k == 0 ? 25.f : 11.f); });
}

} // namespace Art
