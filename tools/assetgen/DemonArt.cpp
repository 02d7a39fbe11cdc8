// The winged demon guardian: a horned figure standing on goat legs, its great
// bat wings beating once over the four frames (up, sweeping down, down,
// folding up again). Its feet stand on row 110 of the frame.
#include "Creatures.h"

#include "Canvas.h"
#include "CreatureKit.h"

#include <cmath>

namespace Art
{

namespace
{

const sf::Color SkinDark(36, 20, 44);
const sf::Color Skin(84, 54, 96);
const sf::Color SkinLight(172, 130, 180);
const sf::Color Membrane(52, 28, 58);
const sf::Color MembraneVein(100, 62, 104);
const sf::Color WingBone(150, 116, 150);
const sf::Color HornDark(110, 92, 70);
const sf::Color Horn(236, 226, 196);
const sf::Color EyeGlow(255, 214, 50);
const sf::Color Claw(240, 232, 210);
const sf::Color Outline(10, 2, 12);

constexpr float Cx = 128.f;
constexpr float FeetY = 110.f;

struct Pose
{
    float wing;  // wing elevation in radians, positive up
    float fold;  // 0 = wings spread wide, 1 = folded in for the upstroke
    float bob;   // vertical shift of the body from the wing beat
};

// The wings sweep towards and away from the viewer, so the arm's rise is
// foreshortened by `squash`; the membrane is drawn tilted towards the viewer.
sf::Vector2f wingPoint(sf::Vector2f from, float length, float angle, float side, float squash)
{
    return from + sf::Vector2f(side * length * std::cos(angle), -squash * length * std::sin(angle));
}

sf::Vector2f scallop(sf::Vector2f a, sf::Vector2f b, sf::Vector2f towards)
{
    const sf::Vector2f mid = (a + b) * 0.5f;
    return mid + (towards - mid) * 0.3f;
}

void drawWing(Canvas& c, const Pose& p, float side)
{
    const float a = p.wing;
    const float reach = 1.f - 0.3f * p.fold;
    const sf::Vector2f shoulder(Cx + side * 12.f, 54.f + p.bob);
    const sf::Vector2f hip(Cx + side * 9.f, 84.f + p.bob);
    const sf::Vector2f elbow = wingPoint(shoulder, 24.f, a + 0.5f, side, 0.5f);
    const sf::Vector2f wrist = wingPoint(elbow, 34.f * reach, a, side, 0.6f);
    const float spread = 1.f - 0.4f * p.fold;
    const float fan = 0.85f * a;
    const sf::Vector2f tips[4] = {
        wingPoint(wrist, 56.f * reach, fan + 0.35f, side, 0.66f),
        wingPoint(wrist, 52.f * reach, fan - 0.25f * spread, side, 0.66f),
        wingPoint(wrist, 46.f * reach, fan - 0.85f * spread, side, 0.66f),
        wingPoint(wrist, 40.f * reach, fan - 1.45f * spread, side, 0.66f),
    };

    Points membrane{shoulder, elbow, wrist, tips[0]};
    for (int i = 1; i < 4; ++i)
    {
        membrane.push_back(scallop(tips[i - 1], tips[i], wrist));
        membrane.push_back(tips[i]);
    }
    membrane.push_back(scallop(tips[3], hip, elbow));
    membrane.push_back(hip);
    c.fillPolygon(membrane, Membrane);
    // veins fan from the wrist and arm into the membrane
    for (int i = 0; i < 3; ++i)
    {
        const sf::Vector2f mid = scallop(tips[i], tips[i + 1], wrist);
        c.line(wrist.x, wrist.y, mid.x, mid.y, 1.f, MembraneVein);
    }
    c.line(elbow.x, elbow.y, membrane[membrane.size() - 2].x, membrane[membrane.size() - 2].y, 1.f, MembraneVein);

    litTube(c, {shoulder, elbow}, 6.f, 5.f, Skin, SkinLight);
    litTube(c, {elbow, wrist}, 5.f, 3.5f, Skin, SkinLight);
    for (const auto& tip : tips)
        taperedStroke(c, {wrist, tip}, 2.5f, 1.f, WingBone);
    // a hooked claw on the wrist
    c.fillPolygon({wrist + sf::Vector2f(-2.f, 0.f), wrist + sf::Vector2f(2.f, 0.f),
                   wrist + sf::Vector2f(side * 3.f, -7.f)},
                  Claw);
}

void drawTail(Canvas& c, const Pose& p, float phase)
{
    const float flick = 4.f * std::sin(phase);
    const Points tail = bezier({Cx + 4.f, 80.f + p.bob}, {Cx + 24.f, 98.f}, {Cx + 40.f, 92.f + flick},
                               {Cx + 44.f, 74.f + flick}, 12);
    litTube(c, tail, 5.f, 2.f, Skin, SkinLight);
    const sf::Vector2f tip = tail.back();
    c.fillPolygon({tip + sf::Vector2f(0.f, -7.f), tip + sf::Vector2f(4.f, 1.f), tip + sf::Vector2f(0.f, 3.f),
                   tip + sf::Vector2f(-4.f, 1.f)},
                  Skin);
}

void drawLegs(Canvas& c, const Pose& p)
{
    for (float s : {-1.f, 1.f})
    {
        // goat legs: the knee juts forward-out, the hock bends back
        const sf::Vector2f hip(Cx + s * 8.f, 80.f + p.bob);
        const sf::Vector2f knee(Cx + s * 14.f, 91.f + p.bob * 0.5f);
        const sf::Vector2f hock(Cx + s * 11.f, 101.f);
        const sf::Vector2f hoof(Cx + s * 13.f, FeetY - 2.f);
        litTube(c, {hip, knee}, 14.f, 10.f, Skin, SkinLight);
        litTube(c, {knee, hock}, 8.f, 5.f, Skin, SkinLight);
        litTube(c, {hock, hoof}, 5.f, 5.f, Skin, SkinLight);
        c.fillPolygon({hoof + sf::Vector2f(-4.f, -1.f), hoof + sf::Vector2f(4.f, -1.f), hoof + sf::Vector2f(5.f, 3.f),
                       hoof + sf::Vector2f(-5.f, 3.f)},
                      SkinDark);
    }
}

void drawTorso(Canvas& c, const Pose& p)
{
    const float y = p.bob;
    c.fillPolygon({{Cx - 20.f, 52.f + y}, {Cx + 20.f, 52.f + y}, {Cx + 11.f, 74.f + y}, {Cx + 10.f, 84.f + y},
                   {Cx - 10.f, 84.f + y}, {Cx - 11.f, 74.f + y}},
                  Skin);
    // chest and belly catch the light from the upper left
    litEllipse(c, Cx, 61.f + y, 16.f, 8.f, SkinDark, SkinLight);
    litEllipse(c, Cx, 75.f + y, 8.f, 9.f, SkinDark, mix(Skin, SkinLight, 0.6f));
    c.line(Cx, 58.f + y, Cx, 66.f + y, 1.f, withAlpha(SkinDark, 0.7f));
    for (int i = 0; i < 3; ++i)
        c.line(Cx - 5.f, 70.f + y + i * 4.f, Cx + 5.f, 70.f + y + i * 4.f, 1.f, withAlpha(SkinDark, 0.45f));
    // shoulders
    litEllipse(c, Cx - 19.f, 55.f + y, 6.f, 5.f, Skin, SkinLight);
    litEllipse(c, Cx + 19.f, 55.f + y, 6.f, 5.f, SkinDark, SkinLight);
}

void drawArms(Canvas& c, const Pose& p, float phase)
{
    for (float s : {-1.f, 1.f})
    {
        const float reachOut = 2.f * std::sin(phase + s);
        const sf::Vector2f shoulder(Cx + s * 20.f, 56.f + p.bob);
        const sf::Vector2f elbow(Cx + s * 27.f, 70.f + p.bob);
        const sf::Vector2f hand(Cx + s * (30.f + reachOut), 84.f + p.bob);
        litTube(c, {shoulder, elbow}, 8.f, 6.f, Skin, SkinLight);
        litTube(c, {elbow, hand}, 6.f, 5.f, Skin, SkinLight);
        for (int f = -1; f <= 1; ++f)
            taperedStroke(c, {hand, hand + sf::Vector2f(s * 2.f + f * 2.5f, 7.f)}, 2.f, 0.8f, Claw);
    }
}

void drawHead(Canvas& c, const Pose& p)
{
    const float y = 40.f + p.bob;
    // horns sweep out and up from the brow
    for (float s : {-1.f, 1.f})
    {
        const Points horn = bezier({Cx + s * 6.f, y - 6.f}, {Cx + s * 22.f, y - 8.f}, {Cx + s * 26.f, y - 20.f},
                                   {Cx + s * 20.f, y - 32.f}, 14);
        litTube(c, horn, 7.f, 1.f, HornDark, Horn);
        // ridges across the horn
        for (std::size_t i = 2; i < 10; i += 3)
            c.fillCircle(horn[i].x, horn[i].y, 1.f, withAlpha(HornDark, 0.8f));
    }
    // pointed ears
    c.fillPolygon({{Cx - 8.f, y - 2.f}, {Cx - 16.f, y - 5.f}, {Cx - 8.f, y + 3.f}}, Skin);
    c.fillPolygon({{Cx + 8.f, y - 2.f}, {Cx + 16.f, y - 5.f}, {Cx + 8.f, y + 3.f}}, Skin);
    // skull narrowing into a pointed jaw
    c.fillPolygon({{Cx - 9.f, y - 6.f}, {Cx + 9.f, y - 6.f}, {Cx + 8.f, y + 4.f}, {Cx + 3.f, y + 11.f},
                   {Cx - 3.f, y + 11.f}, {Cx - 8.f, y + 4.f}},
                  Skin);
    litEllipse(c, Cx, y - 3.f, 9.f, 7.f, Skin, SkinLight);
    // heavy brow, glowing slanted eyes and a fanged grin
    c.fillPolygon({{Cx - 8.f, y - 3.f}, {Cx, y}, {Cx + 8.f, y - 3.f}, {Cx + 8.f, y - 1.f}, {Cx, y + 2.f},
                   {Cx - 8.f, y - 1.f}},
                  SkinDark);
    glowEye(c, Cx - 4.f, y + 1.5f, 1.7f, EyeGlow);
    glowEye(c, Cx + 4.f, y + 1.5f, 1.7f, EyeGlow);
    c.line(Cx - 4.f, y + 7.f, Cx + 4.f, y + 7.f, 1.5f, SkinDark);
    c.fillPolygon({{Cx - 3.f, y + 6.5f}, {Cx - 1.5f, y + 6.5f}, {Cx - 2.2f, y + 9.f}}, Claw);
    c.fillPolygon({{Cx + 1.5f, y + 6.5f}, {Cx + 3.f, y + 6.5f}, {Cx + 2.2f, y + 9.f}}, Claw);
}

} // namespace

void makeWingedDemonStrip(const std::string& dir)
{
    const int frames = 4;
    Canvas c(256, 128 * frames);
    for (int k = 0; k < frames; ++k)
    {
        c.setFrame(k, 256, 128);
        const float phase = framePhase(k, frames);
        Pose p;
        p.wing = 0.15f + 0.72f * std::cos(phase);
        p.fold = 0.5f - 0.5f * std::sin(phase);
        p.bob = 1.5f * std::cos(phase);
        drawWing(c, p, -1.f);
        drawWing(c, p, 1.f);
        drawTail(c, p, phase);
        drawLegs(c, p);
        drawTorso(c, p);
        drawArms(c, p, phase);
        drawHead(c, p);
        c.outline(Outline);
    }
    c.save(dir + "/winged_demon.png");
}

} // namespace Art
