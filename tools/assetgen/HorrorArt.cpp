// The horror: a bloated crimson mass of eyes and a toothed maw on a nest of
// writhing tentacles.
#include "Creatures.h"

#include "Canvas.h"
#include "CreatureKit.h"

#include <cmath>

namespace Art
{

namespace
{

const sf::Color FleshDark(56, 4, 26);
const sf::Color Flesh(150, 24, 60);
const sf::Color FleshLit(214, 64, 96);
const sf::Color FleshLight(255, 150, 160);
const sf::Color Sucker(236, 150, 160);
const sf::Color MawInside(34, 0, 14);
const sf::Color Tooth(250, 240, 214);
const sf::Color EyeWhite(236, 255, 120);
const sf::Color Pupil(20, 0, 6);
const sf::Color Outline(20, 0, 10);

// Centre of the body in a 128 x 128 frame. It sits above the middle to leave room for the
// tentacles below.
constexpr float Cx = 64.f;
constexpr float Cy = 53.f;

struct Tentacle
{
    float angle;  // direction it leaves the body, radians, 0 = right, pi/2 = down
    float length;
    float width;
    float lag;    // phase offset so the tentacles never move in step
};

// Painted before the body, which hides their roots. With y pointing down, -0.5 leaves to the upper
// right and 3.65 to the upper left.
const Tentacle BackTentacles[] = {
    {0.2f, 36.f, 11.f, 0.0f}, {0.7f, 46.f, 12.f, 1.9f}, {1.15f, 38.f, 13.f, 3.7f}, {2.0f, 40.f, 13.f, 0.8f},
    {2.45f, 44.f, 12.f, 2.6f}, {2.95f, 34.f, 11.f, 4.4f}, {-0.5f, 30.f, 8.f, 5.1f}, {3.65f, 32.f, 8.f, 1.3f},
};
// Painted last, over the body and maw. Both angles lie close to pi/2, so these two hang almost
// straight down.
const Tentacle FrontTentacles[] = {
    {1.45f, 36.f, 10.f, 2.2f},
    {1.7f, 34.f, 10.f, 4.9f},
};

// Returns 19 points from root to tip. The root lies on an ellipse that stays inside the body
// outline even when breathing flattens it, so no gap opens between the two.
Points tentaclePath(const Tentacle& t, float phase)
{
    const sf::Vector2f dir(std::cos(t.angle), std::sin(t.angle));
    const sf::Vector2f side(-dir.y, dir.x);
    const sf::Vector2f root(Cx + dir.x * 22.f, Cy + 8.f + dir.y * 18.f);
    Points pts;
    const int steps = 18;
    for (int i = 0; i <= steps; ++i)
    {
        // The factor s holds the root still and lets the tip swing up to 9 pixels to either side.
        // Subtracting the phase is what makes the wave travel outwards.
        const float s = static_cast<float>(i) / steps;
        // a wave running out along the tentacle, growing towards the tip
        const float wave = std::sin(s * 5.5f - phase + t.lag) * 9.f * s;
        // tips droop a little towards the ground
        const sf::Vector2f p = root + dir * (t.length * s) + side * wave + sf::Vector2f(0.f, 6.f * s * s);
        pts.push_back(p);
    }
    return pts;
}

void drawTentacle(Canvas& c, const Tentacle& t, float phase)
{
    const Points path = tentaclePath(t, phase);
    litTube(c, path, t.width, 1.5f, Flesh, FleshLit);
    // a row of suckers along the underside
    for (std::size_t i = 4; i + 2 < path.size(); i += 3)
    {
        // The loop visits points 4, 7, 10, 13 and 16, leaving root and tip bare. The radius
        // follows the same taper that litTube is given: at width 11, point 4 gets about 1.8 and
        // point 16 about 0.5.
        const float s = static_cast<float>(i) / static_cast<float>(path.size() - 1);
        const float r = 0.2f * (t.width + (1.5f - t.width) * s);
        c.fillCircle(path[i].x + r * 1.3f, path[i].y + r * 1.3f, r, withAlpha(Sucker, 0.7f));
    }
}

void drawBody(Canvas& c, float phase)
{
    // The body widens by up to 1.5 pixels while its height shrinks by half as much, so it seems to
    // squash rather than grow. The lumps come first so that the main ellipse covers their inner
    // parts.
    const float breathe = 1.5f * std::sin(phase);
    // swollen lumps break up the round outline
    litEllipse(c, Cx - 22.f, Cy - 16.f, 12.f, 11.f, FleshDark, FleshLit);
    litEllipse(c, Cx + 20.f, Cy - 19.f, 13.f, 10.f, FleshDark, FleshLit);
    litEllipse(c, Cx + 4.f, Cy - 27.f, 14.f, 9.f + breathe * 0.5f, FleshDark, FleshLit);
    litEllipse(c, Cx, Cy, 31.f + breathe, 27.f - breathe * 0.5f, FleshDark, FleshLit);
    c.fillEllipse(Cx - 13.f, Cy - 15.f, 6.f, 4.f, withAlpha(FleshLight, 0.45f));
    const sf::Color vein = withAlpha(FleshDark, 0.7f);
    taperedStroke(c, bezier({Cx - 4.f, Cy - 26.f}, {Cx - 10.f, Cy - 18.f}, {Cx - 20.f, Cy - 10.f}, {Cx - 26.f, Cy}, 8),
                  2.f, 0.8f, vein);
    taperedStroke(c, bezier({Cx + 6.f, Cy - 26.f}, {Cx + 12.f, Cy - 16.f}, {Cx + 24.f, Cy - 12.f}, {Cx + 28.f, Cy + 2.f}, 8),
                  2.f, 0.8f, vein);
}

// Layers run from back to front: glow, dark socket, eyeball, slit pupil. The look offset moves
// only the pupil, and even in the smallest eye (r 2.5, shift 1.2) it stays within the eyeball.
void drawEye(Canvas& c, float x, float y, float r, float look)
{
    c.radialGlow(x, y, r * 2.f, withAlpha(EyeWhite, 0.4f), withAlpha(EyeWhite, 0.f));
    c.fillEllipse(x, y, r + 1.f, r + 1.f, FleshDark);
    litEllipse(c, x, y, r, r, mix(EyeWhite, sf::Color(160, 120, 0), 0.5f), EyeWhite);
    c.fillEllipse(x + look, y, r * 0.3f, r * 0.8f, Pupil);
}

void drawEyes(Canvas& c, float phase)
{
    // One shared offset makes all the eyes glance the same way; the large middle eye moves half as
    // far again.
    const float look = 1.2f * std::sin(phase);
    drawEye(c, Cx, Cy - 14.f, 7.f, look * 1.5f);
    drawEye(c, Cx - 17.f, Cy - 6.f, 4.f, look);
    drawEye(c, Cx + 17.f, Cy - 7.f, 4.5f, look);
    drawEye(c, Cx - 11.f, Cy - 21.f, 3.f, look);
    drawEye(c, Cx + 12.f, Cy - 22.f, 3.f, look);
    drawEye(c, Cx - 24.f, Cy + 5.f, 2.5f, look);
    drawEye(c, Cx + 24.f, Cy + 4.f, 2.5f, look);
}

void drawMaw(Canvas& c, float phase)
{
    // Half the height of the opening, between 3.5 and 8.5. The added 1 keeps the maw out of step
    // with the breathing.
    const float open = 6.f + 2.5f * std::sin(phase + 1.f);
    const float mx = Cx, my = Cy + 9.f;
    c.fillEllipse(mx, my, 16.f, open + 1.5f, FleshDark);
    c.fillEllipse(mx, my, 14.f, open, MawInside);
    c.radialGlow(mx, my + 1.f, 8.f, sf::Color(255, 120, 40, 140), sf::Color(255, 120, 40, 0));
    // teeth point inwards from the lips
    const float fang[5] = {3.5f, 5.f, 6.5f, 5.f, 3.5f};
    for (int i = 0; i < 5; ++i)
    {
        const float x = mx - 10.f + static_cast<float>(i) * 5.f;
        // Half-height of the opening at this x, from the ellipse equation, so the teeth follow the
        // lip as it moves. With open at 6, the outermost tooth at mx - 10 gets about 4.2.
        const float edge = open * std::sqrt(std::max(0.f, 1.f - ((x - mx) / 14.f) * ((x - mx) / 14.f)));
        c.fillPolygon({{x - 2.8f, my - edge - 1.f}, {x + 2.8f, my - edge - 1.f}, {x, my - edge + fang[i]}}, Tooth);
        const float lx = x + 2.5f;
        const float ledge = open * std::sqrt(std::max(0.f, 1.f - ((lx - mx) / 14.f) * ((lx - mx) / 14.f)));
        // Lower teeth stand midway between the upper ones, so five above leave room for four
        // below.
        if (i < 4)
            c.fillPolygon({{lx - 2.6f, my + ledge + 1.f}, {lx + 2.6f, my + ledge + 1.f}, {lx, my + ledge - fang[i] * 0.8f}},
                          Tooth);
    }
}

} // namespace

void makeHorrorStrip(const std::string& dir)
{
    const int frames = 4;
    Canvas c(128, 128 * frames);
    for (int k = 0; k < frames; ++k)
    {
        // Must come before any drawing of the frame, because the shapes use the same coordinates
        // for each k.
        c.setFrame(k, 128, 128);
        const float phase = framePhase(k, frames);
        for (const auto& t : BackTentacles)
            drawTentacle(c, t, phase);
        drawBody(c, phase);
        drawEyes(c, phase);
        drawMaw(c, phase);
        for (const auto& t : FrontTentacles)
            drawTentacle(c, t, phase);
        c.outline(Outline);
    }
    c.save(dir + "/horror.png");
}

} // namespace Art
