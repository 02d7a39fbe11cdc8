// The wisp: a small blue-white flame with a face, flickering over four frames.
#include "Creatures.h"

#include "Canvas.h"
#include "CreatureKit.h"

#include <algorithm>
#include <cmath>

namespace Art
{

namespace
{

const sf::Color FlameEdge(30, 70, 255);
const sf::Color FlameMid(80, 200, 255);
const sf::Color FlameCore(240, 252, 255);
const sf::Color Face(10, 20, 70);

constexpr float BaseY = 19.f; // centre of the round bottom of the flame
constexpr float Radius = 8.f;

// One tongue: a round bottom centred on (x, baseY) tapering up to tipY. Since y grows downwards,
// tipY must stay below baseY in value, or the taper in tongueHeat divides by zero or flips.
struct Tongue
{
    float x, baseY, radius, tipY;
};

// Heat 0..1 of one teardrop-shaped tongue of flame at (x, y); 0 outside.
float tongueHeat(const Tongue& t, float x, float y)
{
    float w;
    if (y >= t.baseY)
    {
        const float v = (y - t.baseY) / (t.radius + 1.f);
        w = t.radius * std::sqrt(std::max(0.f, 1.f - v * v));
    }
    else
    {
        const float v = std::clamp((y - t.tipY) / (t.baseY - t.tipY), 0.f, 1.f);
        // The power pinches the taper inwards: halfway up, a radius of 8 leaves a half-width of
        // about 2.6.
        w = t.radius * std::pow(v, 1.6f);
    }
    // Above the tip and under the bottom the half-width is 0, so leave before dividing by it.
    if (w <= 0.f)
        return 0.f;
    // Heat falls linearly from the centre line to the edge; the second factor dims parts with a
    // half-width under one pixel.
    return std::max(0.f, 1.f - std::abs(x - t.x) / w) * std::min(1.f, w);
}

sf::Color flameColour(float heat)
{
    if (heat < 0.5f)
        return mix(FlameEdge, FlameMid, heat * 2.f);
    return mix(FlameMid, FlameCore, (heat - 0.5f) * 2.f);
}

// Phase enters only through sines and cosines at whole multiples, so a full turn brings back the
// same flame.
void drawFlame(Canvas& c, float phase)
{
    const Tongue tongues[3] = {
        {16.f, BaseY, Radius, 2.5f + 1.5f * std::sin(phase * 2.f)},
        {11.5f, BaseY + 1.f, 4.5f, 8.f + 2.f * std::sin(phase + 1.f)},
        {20.5f, BaseY + 1.f, 4.5f, 8.f + 2.f * std::sin(phase + 3.f)},
    };
    paint(c, [&](float x, float y) {
        // the flame licks sideways more the higher it gets
        const float lick = std::clamp((BaseY - y) / 16.f, 0.f, 1.f);
        // The noise is sampled along a circle, which ends where it began and so leaves no jump in
        // the loop.
        const float n = smoothNoise(x * 0.3f + 1.2f * std::cos(phase), y * 0.2f + 1.2f * std::sin(phase), 44);
        const float fx = x + (n - 0.5f) * 7.f * lick + 1.2f * std::sin(phase + y * 0.35f) * lick;
        float heat = 0.f;
        // The hottest tongue wins; summing would brighten the overlaps.
        for (const auto& t : tongues)
            heat = std::max(heat, tongueHeat(t, fx, y));
        if (heat <= 0.f)
            return sf::Color::Transparent;
        // Opaque from heat 0.25 up, so only the rim is soft: the outer 2 pixels where the
        // half-width is 8.
        const float alpha = std::clamp(heat * 4.f, 0.f, 1.f);
        return withAlpha(flameColour(heat * (1.f - 0.5f * lick) + 0.2f), alpha);
    });
}

// A mischievous face: slanted eyes under a frown, a crooked grin.
void drawFace(Canvas& c, float phase)
{
    const float bob = 0.5f * std::sin(phase);
    c.fillPolygon({{11.f, 16.f + bob}, {15.f, 17.5f + bob}, {14.5f, 20.f + bob}, {11.5f, 19.f + bob}}, Face);
    c.fillPolygon({{21.f, 16.f + bob}, {17.f, 17.5f + bob}, {17.5f, 20.f + bob}, {20.5f, 19.f + bob}}, Face);
    c.line(12.5f, 22.f + bob, 16.f, 24.f + bob, 1.f, Face);
    c.line(16.f, 24.f + bob, 19.5f, 22.f + bob, 1.f, Face);
}

} // namespace

void makeWispStrip(const std::string& dir)
{
    const int frames = 4;
    Canvas c(32, 32 * frames);
    for (int k = 0; k < frames; ++k)
    {
        c.setFrame(k, 32, 32);
        const float phase = framePhase(k, frames);
        // Glow first, then flame, then face, so that each lies over the one before.
        c.radialGlow(16.f, 17.f, 15.f, sf::Color(60, 140, 255, 90), sf::Color(60, 140, 255, 0));
        drawFlame(c, phase);
        drawFace(c, phase);
        c.outline(sf::Color(8, 10, 40, 200), 200);
    }
    c.save(dir + "/wisp.png");
}

} // namespace Art
