// The hero seen from behind: a cloaked wanderer carrying a pale glowing tusk.
//
// Frames are 32 x 64 but the game stretches them by (3, 2), so every figure is
// laid out in an undistorted 48 x 64 "design" space and squashed on the way
// to the canvas. Each frame is drawn four times larger and shrunk with hard
// edges, which keeps the pixel-art look once the game shows it unfiltered.
#include "Art.h"
#include "Canvas.h"
#include "PixelArt.h"
#include "TuskShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Art
{

namespace
{

using Vec = sf::Vector2f;

constexpr int FrameW = 32;
constexpr int FrameH = 64;
constexpr int Supersample = 4;
constexpr float DesignW = 48.f; // FrameW stretched by 3/2
constexpr float Pi = 3.14159265f;

const sf::Color CloakDark(20, 24, 42);
const sf::Color CloakMid(36, 44, 72);
const sf::Color CloakLight(66, 80, 118);
const sf::Color HoodDark(14, 16, 30);
const sf::Color Trousers(38, 34, 44);
const sf::Color Boot(22, 18, 22);
const sf::Color Sole(110, 96, 84);
const sf::Color Glove(132, 112, 98);
const sf::Color Sleeve(64, 78, 120);
const sf::Color SleeveEdge(12, 14, 26);
const sf::Color Ivory(255, 250, 228);
const sf::Color IvoryShade(176, 166, 136);
const sf::Color RimLight(160, 176, 220);
const sf::Color Outline(88, 100, 140);
const sf::Color TuskGlow(150, 215, 255);

/// Everything that changes between frames; the rest of the figure is fixed.
struct Figure
{
    float bob = 0.f;  ///< lift of everything above the legs
    float lean = 0.f; ///< sideways shift of head and shoulders
    Vec footL{20.f, 58.8f}, footR{28.f, 58.8f};
    bool soleL = false, soleR = false; ///< heel raised, sole towards the viewer
    Vec elbowL{13.f, 30.f}, handL{13.5f, 38.f};
    Vec elbowR{35.f, 30.f}, handR{34.5f, 37.f};
    Vec tuskTip{39.f, 6.f};
    float tuskBack = 5.f;     ///< length of tusk behind the grip
    float tuskWidth = 3.f;    ///< thickness at the root
    float tuskBend = 1.6f;    ///< sideways curve of the horn
    float hemSway = 0.f;
    float glint = 0.f;        ///< flash at the tusk's point, 0..1
};

/// Draws in design space onto the supersampled canvas.
class Sketch
{
public:
    explicit Sketch(Canvas& canvas) : m_canvas(canvas) {}

    void ellipse(Vec c, float rx, float ry, sf::Color col)
    {
        m_canvas.fillEllipse(c.x * kx(), c.y * ky(), rx * kx(), ry * ky(), col);
    }

    void polygon(const std::vector<Vec>& points, sf::Color col)
    {
        std::vector<Vec> mapped;
        mapped.reserve(points.size());
        for (Vec p : points)
            mapped.emplace_back(p.x * kx(), p.y * ky());
        m_canvas.fillPolygon(mapped, col);
    }

    /// A tapered limb with round ends, widths are full thicknesses.
    void limb(Vec a, Vec b, float wa, float wb, sf::Color col)
    {
        const Vec n = normal(a, b);
        polygon({a + n * (wa / 2), b + n * (wb / 2), b - n * (wb / 2), a - n * (wa / 2)}, col);
        ellipse(a, wa / 2, wa / 2, col);
        ellipse(b, wb / 2, wb / 2, col);
    }

private:
    static float kx() { return Supersample * FrameW / DesignW; }
    static float ky() { return static_cast<float>(Supersample); }

    static Vec normal(Vec a, Vec b)
    {
        const Vec d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        return len > 0.f ? Vec(-d.y / len, d.x / len) : Vec(1.f, 0.f);
    }

    Canvas& m_canvas;
};

Vec tuskRoot(const Figure& f)
{
    const Vec d = f.handR - f.tuskTip;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return f.handR + d * (f.tuskBack / len);
}

void drawTusk(Sketch& s, const Figure& f)
{
    const Vec root = tuskRoot(f);
    s.polygon(tuskOutline(root, f.tuskTip, f.tuskWidth, f.tuskBend), Ivory);
    s.polygon(tuskOutline(root, f.tuskTip, f.tuskWidth, f.tuskBend, 0.6f), IvoryShade);
    // ridges of the horn, a few rings near the root
    for (float t : {0.18f, 0.34f, 0.5f})
    {
        const Vec p = root + (f.tuskTip - root) * t;
        s.ellipse(p, f.tuskWidth * 0.45f * (1.f - t), 0.35f, IvoryShade);
    }
}

void drawLegs(Sketch& s, const Figure& f)
{
    const Vec hipL(21.f, 44.f - f.bob), hipR(27.f, 44.f - f.bob);
    for (int side = 0; side < 2; ++side)
    {
        const Vec hip = side == 0 ? hipL : hipR;
        const Vec foot = side == 0 ? f.footL : f.footR;
        const bool sole = side == 0 ? f.soleL : f.soleR;
        const Vec ankle = foot - Vec(0.f, 2.f);
        s.limb(hip, ankle, 5.f, 3.6f, Trousers);
        s.limb(ankle - Vec(0.f, 3.f), ankle, 3.8f, 3.8f, Boot);
        s.ellipse(foot, 2.5f, 1.6f, Boot);
        if (sole)
            s.ellipse(foot + Vec(0.f, 0.6f), 1.9f, 0.9f, Sole);
    }
}

void drawCloak(Sketch& s, const Figure& f)
{
    const float top = 18.f - f.bob, hem = 50.f - f.bob * 0.5f;
    const float l = f.lean, w = f.hemSway;
    // the hem is ragged: alternating deep and shallow points
    s.polygon({{20.f + l, top}, {28.f + l, top}, {33.5f + l, top + 2.5f}, {32.5f + l * 0.6f, top + 14.f},
               {37.5f + w, hem - 1.f}, {34.f + w, hem + 1.f}, {31.f + w, hem - 1.f}, {27.5f + w, hem + 1.5f},
               {24.f + w, hem - 0.5f}, {20.5f + w, hem + 1.5f}, {17.f + w, hem - 1.f}, {14.f + w, hem + 1.f},
               {10.5f + w, hem - 1.f}, {15.5f + l * 0.6f, top + 14.f}, {14.5f + l, top + 2.5f}},
              CloakMid);
    // folds falling from the shoulders
    for (float x : {18.f, 23.5f, 29.5f})
        s.polygon({{x + l, top + 6.f}, {x + 1.2f + l, top + 6.f}, {x + 0.6f + w * 1.2f + (x - 24.f) * 0.25f, hem},
                   {x - 1.2f + w * 1.2f + (x - 24.f) * 0.25f, hem}},
                  CloakDark);
    // light catching the tops of the shoulders
    s.ellipse({18.f + l, top + 3.5f}, 3.5f, 1.6f, CloakLight);
    s.ellipse({30.f + l, top + 3.5f}, 3.5f, 1.6f, CloakLight);
}

void drawHood(Sketch& s, const Figure& f)
{
    const Vec head(24.f + f.lean * 1.2f, 12.f - f.bob);
    s.polygon({head + Vec(-6.f, 2.f), head + Vec(0.f, -8.5f), head + Vec(6.f, 2.f)}, CloakMid);
    s.ellipse(head, 5.8f, 6.5f, CloakMid);
    // the seam down the back of the hood and its shadow on the right
    s.ellipse(head + Vec(2.4f, 1.5f), 2.6f, 4.6f, CloakDark);
    s.limb(head + Vec(0.f, -7.f), head + Vec(0.3f, 5.5f), 0.8f, 0.8f, HoodDark);
    s.ellipse(head + Vec(-2.4f, -2.5f), 2.f, 2.6f, CloakLight);
}

void drawArm(Sketch& s, Vec shoulder, Vec elbow, Vec hand)
{
    // a dark rim first so the sleeve stands apart from the cloak behind it
    s.limb(shoulder, elbow, 7.f, 6.2f, SleeveEdge);
    s.limb(elbow, hand, 6.2f, 5.f, SleeveEdge);
    s.limb(shoulder, elbow, 4.4f, 3.6f, Sleeve);
    s.limb(elbow, hand, 3.6f, 2.6f, Sleeve);
    s.ellipse(hand, 2.f, 2.f, Glove);
}

void drawFigure(Canvas& big, const Figure& f)
{
    Sketch s(big);
    const Vec shoulderL(15.5f + f.lean, 21.f - f.bob), shoulderR(32.5f + f.lean, 21.f - f.bob);
    drawLegs(s, f);
    drawCloak(s, f);
    drawHood(s, f);
    drawArm(s, shoulderL, f.elbowL, f.handL);
    drawTusk(s, f);
    drawArm(s, shoulderR, f.elbowR, f.handR);
}

/// Halo around the tusk (it replaces the outline there) and the flash at its
/// point, laid only outside the figure so the figure stays crisp.
void addTuskLight(Canvas& frame, const Figure& f)
{
    Canvas big(FrameW * Supersample, FrameH * Supersample);
    Sketch s(big);
    drawTusk(s, f);
    Canvas tusk(FrameW, FrameH);
    downsample(big, tusk, Supersample, false);

    for (int y = 0; y < FrameH; ++y)
        for (int x = 0; x < FrameW; ++x)
        {
            const sf::Color here = frame.get(x, y);
            if (here.a != 0 && here != Outline)
                continue;
            bool nearTusk = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nearTusk = nearTusk || (std::abs(dx) + std::abs(dy) == 1 && tusk.get(x + dx, y + dy).a >= 128);
            if (nearTusk)
                frame.set(x, y, sf::Color(TuskGlow.r, TuskGlow.g, TuskGlow.b, 200));
        }

    if (f.glint <= 0.f)
        return;
    const float gx = f.tuskTip.x * FrameW / DesignW, gy = f.tuskTip.y;
    const sf::Color flash(255, 255, 235, static_cast<sf::Uint8>(255 * f.glint));
    frame.radialGlow(gx, gy, 4.f * f.glint + 1.f, flash, sf::Color(160, 210, 255, 0));
    frame.line(gx - 4.f * f.glint, gy, gx + 4.f * f.glint, gy, 1.f, flash);
    frame.line(gx, gy - 6.f * f.glint, gx, gy + 6.f * f.glint, 1.f, flash);
}

enum class Palette
{
    Normal,
    Struck
};

void paintFrame(Canvas& strip, int index, const Figure& f, Palette palette)
{
    Canvas big(FrameW * Supersample, FrameH * Supersample);
    drawFigure(big, f);
    strip.setFrame(index, FrameW, FrameH);
    downsample(big, strip, Supersample, true);
    if (palette == Palette::Struck)
    {
        recolourByBrightness(strip, sf::Color(70, 0, 4), sf::Color(255, 120, 96));
        rimLight(strip, 0, -1, sf::Color(255, 190, 170), 0.5f);
        strip.outline(sf::Color(255, 36, 24));
        return;
    }
    rimLight(strip, 0, -1, RimLight, 0.45f);
    rimLight(strip, -1, 0, RimLight, 0.25f);
    rimLight(strip, 1, 0, RimLight, 0.2f);
    strip.outline(Outline);
    addTuskLight(strip, f);
}

/// One step of the walk cycle; the legs swing in opposite phase, the free arm
/// against the leg on its side, and the body rises as the legs pass.
Figure walkPose(float phase)
{
    Figure f;
    const float swingL = std::sin(phase), swingR = -swingL;
    const float liftL = std::max(0.f, std::cos(phase)), liftR = std::max(0.f, -std::cos(phase));
    f.bob = 1.1f * (1.f - std::abs(swingL)) - 0.2f;
    // a foot planted ahead lies farther away and so higher up the screen
    f.footL = Vec(20.f + 0.4f * swingL, 58.8f - 1.8f * (swingL + 1.f) - 2.6f * liftL);
    f.footR = Vec(28.f + 0.4f * swingR, 58.8f - 1.8f * (swingR + 1.f) - 2.6f * liftR);
    f.soleL = swingL < -0.3f && liftL < 0.3f;
    f.soleR = swingR < -0.3f && liftR < 0.3f;

    const float armL = swingR;
    f.elbowL = Vec(13.f + 0.3f * armL, 30.f - f.bob - 1.f * armL);
    f.handL = Vec(13.5f + 1.2f * armL, 38.f - f.bob - 3.4f * armL);
    const float armR = 0.35f * swingL;
    f.elbowR = Vec(35.f, 30.f - f.bob - armR);
    f.handR = Vec(34.5f, 37.f - f.bob - 2.f * armR);
    f.tuskTip = Vec(39.f + 1.5f * armR, 6.f - f.bob - 2.f * armR);
    f.hemSway = 1.3f * std::sin(phase - 0.7f);
    return f;
}

Figure idlePose(int index)
{
    Figure f;
    const float breath = index == 0 ? 0.f : 0.8f;
    f.bob = breath;
    f.elbowL.y -= breath;
    f.handL.y -= breath * 0.7f;
    f.elbowR.y -= breath;
    f.handR.y -= breath * 0.7f;
    f.tuskTip = Vec(39.f + 0.4f * breath, 6.f - breath);
    f.hemSway = index == 0 ? -0.5f : 0.6f;
    return f;
}

/// A frame of the thrust itself: the right arm drives the tusk into the
/// screen and the right foot steps with it.
struct ThrustFrame
{
    float lean, bob;
    Vec elbowR, handR, tuskTip;
    float tuskBack, tuskWidth, tuskBend;
    Vec footR;
    float hemSway, glint;
};

const ThrustFrame Thrust[] = {
    // driving forward into the screen: the forearm rises past the shoulder
    {-0.5f, 0.5f, {36.5f, 27.f}, {35.5f, 20.f}, {32.5f, 2.5f}, 4.f, 2.8f, 0.8f, {28.5f, 56.f}, -1.f, 0.35f},
    // full reach: the tusk points straight ahead, foreshortened
    {-1.f, 1.f, {35.5f, 21.f}, {34.f, 14.f}, {31.f, 1.f}, 3.f, 2.4f, 0.5f, {29.f, 55.f}, -1.8f, 1.f},
    // recoil
    {0.f, 0.5f, {36.5f, 27.f}, {36.f, 21.f}, {35.f, 3.f}, 4.f, 2.8f, 1.f, {28.5f, 57.f}, -0.6f, 0.3f},
};

/// Wind-up, the three frames of the thrust, and nearly back at rest.
Figure attackPose(int index)
{
    Figure f;
    if (index == 0)
    {
        // arm drawn back towards the viewer, weight on the back foot
        f.lean = 1.f;
        f.elbowR = Vec(37.5f, 33.f);
        f.handR = Vec(37.f, 42.f);
        f.tuskTip = Vec(36.5f, 10.f);
        f.tuskWidth = 3.4f;
        f.tuskBend = 1.f;
        f.hemSway = 0.8f;
        f.soleR = true;
        return f;
    }
    if (index < 0 || index > 3)
    {
        // settling back to rest
        f.lean = 0.3f;
        f.elbowR = Vec(35.f, 30.f);
        f.handR = Vec(34.5f, 35.f);
        f.tuskTip = Vec(38.f, 5.f);
        f.hemSway = 0.4f;
        return f;
    }
    const ThrustFrame& t = Thrust[index - 1];
    f.lean = t.lean;
    f.bob = t.bob;
    f.elbowR = t.elbowR;
    f.handR = t.handR;
    f.tuskTip = t.tuskTip;
    f.tuskBack = t.tuskBack;
    f.tuskWidth = t.tuskWidth;
    f.tuskBend = t.tuskBend;
    f.footR = t.footR;
    f.hemSway = t.hemSway;
    f.glint = t.glint;
    if (index == 2)
    {
        // at full reach the free arm lifts a little
        f.elbowL = Vec(13.f, 29.f);
        f.handL = Vec(12.5f, 36.f);
    }
    return f;
}

/// Knocked back towards the viewer, arms thrown wide, then catching balance.
struct HurtFrame
{
    float lean, bob;
    Vec elbowL, handL, elbowR, handR, tuskTip;
    float hemSway;
};

const HurtFrame Hurt[] = {
    {-2.f, -1.f, {10.f, 25.f}, {6.5f, 30.f}, {38.f, 25.f}, {41.f, 29.f}, {46.f, 8.f}, 2.f},
    {-1.f, -0.5f, {12.f, 28.f}, {10.f, 35.f}, {36.5f, 28.f}, {37.5f, 34.f}, {43.f, 6.f}, 1.f},
};

Figure hurtPose(int index)
{
    const HurtFrame& h = Hurt[index == 0 ? 0 : 1];
    Figure f;
    f.lean = h.lean;
    f.bob = h.bob;
    f.elbowL = h.elbowL;
    f.handL = h.handL;
    f.elbowR = h.elbowR;
    f.handR = h.handR;
    f.tuskTip = h.tuskTip;
    f.hemSway = h.hemSway;
    if (index == 0)
    {
        // the feet braced wide
        f.footL = Vec(18.5f, 59.f);
        f.footR = Vec(29.5f, 59.f);
    }
    return f;
}

/// Saves a strip of `frames` frames, frame k of the figure pose(k).
template <typename Pose>
void saveHeroStrip(const std::string& path, int frames, Pose pose, Palette palette)
{
    saveStrip(path, FrameW, FrameH, frames, [&](Canvas& strip, int k) { paintFrame(strip, k, pose(k), palette); });
}

} // namespace

void makeHeroArt(const std::string& dir)
{
    constexpr int WalkFrames = 9;
    const auto walk = [](int k) { return walkPose(2.f * Pi * k / WalkFrames); };
    saveHeroStrip(dir + "/hero_walk.png", WalkFrames, walk, Palette::Normal);
    saveHeroStrip(dir + "/hero_idle.png", 2, idlePose, Palette::Normal);
    saveHeroStrip(dir + "/hero_attack.png", 5, attackPose, Palette::Normal);
    saveHeroStrip(dir + "/hero_hurt.png", 2, hurtPose, Palette::Struck);
}

} // namespace Art
