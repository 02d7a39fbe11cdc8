// The shade: a dark wailing face that trails off into smoke below it. It hangs
// from its top centre, so the face sits high in the frame.
#include "Creatures.h"

#include "Canvas.h"
#include "CreatureKit.h"

#include <algorithm>
#include <cmath>

namespace Art
{

namespace
{

const sf::Color SmokeCore(40, 38, 60);
const sf::Color SmokeRim(118, 124, 156);
const sf::Color Socket(4, 2, 8);
const sf::Color EyeGlow(150, 255, 225);

// Smoke noise that drifts round a small circle, so the last frame leads back to the first.
float smoke(float x, float y, float phase)
{
    const float nx = x * 0.28f + 1.3f * std::cos(phase), ny = y * 0.22f + 1.3f * std::sin(phase);
    return 0.65f * smoothNoise(nx, ny, 31) + 0.35f * smoothNoise(nx * 2.1f, ny * 2.1f, 32);
}

// Half-width of the ghost at row y: a round head narrowing into a tail.
float halfWidth(float y)
{
    if (y < 11.f)
    {
        const float t = (11.f - y) / 10.5f;
        return 10.f * std::sqrt(std::max(0.f, 1.f - t * t));
    }
    const float t = (y - 11.f) / 21.f;
    return 10.f * std::pow(std::max(0.f, 1.f - t), 0.55f);
}

void drawSmokeBody(Canvas& c, float phase)
{
    paint(c, [phase](float x, float y) {
        const float sway = 1.6f * std::sin(phase + y * 0.25f) * std::clamp((y - 8.f) / 20.f, 0.f, 1.f);
        const float n = smoke(x, y, phase);
        const float w = halfWidth(y) + (n - 0.5f) * (y > 12.f ? 9.f : 3.f);
        const float inside = w - std::abs(x - 16.f - sway);
        if (inside <= 0.f)
            return sf::Color::Transparent;
        const float fade = std::clamp(1.4f - (y - 16.f) / 14.f, 0.f, 1.f);
        const float alpha = std::clamp(inside / 2.5f, 0.f, 1.f) * fade * (0.75f + 0.5f * n);
        const float rim = std::clamp(1.f - inside / 3.5f, 0.f, 1.f) * (0.6f + 0.4f * n);
        return withAlpha(mix(SmokeCore, SmokeRim, rim), std::min(1.f, alpha));
    });
}

// The smoke tail under the face and two thin wisps curling off it.
void drawTail(Canvas& c, float phase)
{
    const sf::Color smokeCol = mix(SmokeCore, SmokeRim, 0.3f);
    const float swing = 2.5f * std::sin(phase);
    taperedStroke(c, bezier({16.f, 17.f}, {16.f, 23.f}, {16.f - swing, 26.f}, {16.f + swing, 31.5f}, 10), 11.f,
                  1.f, withAlpha(smokeCol, 0.85f));
    for (float side : {-1.f, 1.f})
    {
        const float curl = 1.5f * std::sin(phase + side * 1.6f);
        const Points wisp = bezier({16.f + side * 6.f, 20.f}, {16.f + side * 9.f, 25.f},
                                   {16.f + side * (13.f + curl), 24.f}, {16.f + side * (13.f - curl), 19.f}, 8);
        taperedStroke(c, wisp, 3.f, 0.5f, withAlpha(smokeCol, 0.6f));
    }
}

void drawFace(Canvas& c, float phase)
{
    const float wail = 0.5f + 0.5f * std::sin(phase); // how wide the mouth gapes
    const float dx = 0.6f * std::sin(phase);
    // pale brow ridge and cheek light give the face its shape
    c.fillEllipse(16.f + dx, 6.5f, 7.f, 3.f, withAlpha(SmokeRim, 0.55f));
    // sad, slanted sockets
    c.fillPolygon({{9.f + dx, 8.f}, {14.f + dx, 9.f}, {13.5f + dx, 14.f}, {9.5f + dx, 13.f}}, Socket);
    c.fillPolygon({{23.f + dx, 8.f}, {18.f + dx, 9.f}, {18.5f + dx, 14.f}, {22.5f + dx, 13.f}}, Socket);
    glowEye(c, 11.8f + dx, 11.2f, 1.2f, EyeGlow);
    glowEye(c, 20.2f + dx, 11.2f, 1.2f, EyeGlow);
    // the wailing mouth, a long dark hole with a faint glow deep inside
    const float mh = 3.5f + 1.5f * wail;
    c.fillEllipse(16.f + dx, 18.f + mh * 0.5f, 2.3f + 0.4f * wail, mh, Socket);
    c.radialGlow(16.f + dx, 19.5f + mh * 0.5f, 2.f, withAlpha(EyeGlow, 0.35f), withAlpha(EyeGlow, 0.f));
}

} // namespace

void makeShadeStrip(const std::string& dir)
{
    const int frames = 4;
    Canvas c(32, 32 * frames);
    for (int k = 0; k < frames; ++k)
    {
        c.setFrame(k, 32, 32);
        const float phase = framePhase(k, frames);
        drawTail(c, phase);
        drawSmokeBody(c, phase);
        drawFace(c, phase);
        c.outline(sf::Color(6, 2, 10, 170), 200);
    }
    c.save(dir + "/shade.png");
}

} // namespace Art
