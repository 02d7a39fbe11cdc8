// The brood spider guardian and its spiderlings, seen from the front: eight
// legs stepping in two alternating sets of four, a fat abdomen rising behind a
// head full of red eyes. Both are drawn by one routine at two sizes.
#include "Creatures.h"

#include "Canvas.h"
#include "CreatureKit.h"

#include <cmath>

namespace Art
{

namespace
{

const sf::Color ChitinDark(30, 22, 34);
const sf::Color ChitinLight(140, 120, 146);
const sf::Color LegDark(44, 34, 48);
const sf::Color LegLight(120, 104, 126);
const sf::Color Marking(226, 212, 176);
const sf::Color EyeRed(255, 48, 36);
const sf::Color Fang(236, 226, 200);
const sf::Color Outline(8, 4, 10);

constexpr float Pi = 3.14159265f;

struct Spider
{
    sf::Vector2f anchor; // centre of the head (cephalothorax)
    float scale = 1.f;
    float phase = 0.f;   // gait phase
    float stride = 1.f;  // how far a lifted foot swings
    bool detailed = true;

    sf::Vector2f at(float x, float y) const { return anchor + sf::Vector2f(x, y) * scale; }
};

// Leg i (0 = front .. 3 = back) on side s (-1 left, +1 right), in head-centred units.
struct LegShape
{
    float rootX, rootY, kneeX, kneeY, footX, footY;
};

const LegShape Legs[4] = {
    {13.f, 4.f, 30.f, -24.f, 27.f, 42.f},
    {15.f, 2.f, 40.f, -32.f, 43.f, 38.f},
    {15.f, 0.f, 47.f, -28.f, 51.f, 33.f},
    {13.f, -2.f, 47.f, -18.f, 53.f, 26.f},
};

void drawLeg(Canvas& c, const Spider& sp, int i, float s)
{
    const LegShape& L = Legs[i];
    // two alternating sets of four legs: while one set lifts and swings, the other holds
    const bool firstSet = (i % 2 == 0) == (s < 0.f);
    const float step = sp.phase + (firstSet ? 0.f : Pi);
    const float lift = std::max(0.f, std::sin(step)) * 9.f;
    const float swing = std::cos(step) * 4.f * sp.stride;

    const sf::Vector2f root = sp.at(s * L.rootX, L.rootY);
    const sf::Vector2f knee = sp.at(s * (L.kneeX + swing * 0.3f), L.kneeY - lift * 0.6f);
    const sf::Vector2f foot = sp.at(s * (L.footX + swing), L.footY - lift);
    const sf::Vector2f ankle = knee + (foot - knee) * 0.55f + sf::Vector2f(s * 5.f * sp.scale, 0.f);

    const float w = 7.f * sp.scale + 0.6f;
    litTube(c, {root, knee}, w * 1.2f, w, LegDark, LegLight);
    litTube(c, {knee, ankle}, w, w * 0.75f, LegDark, LegLight);
    litTube(c, {ankle, foot}, w * 0.7f, w * 0.35f, LegDark, LegLight);
    // pale joints make the leg's bends readable
    c.fillCircle(knee.x, knee.y, w * 0.5f, LegLight);
    if (sp.detailed)
    {
        c.fillCircle(ankle.x, ankle.y, w * 0.4f, LegLight);
        // bristles along the upper leg
        for (int b = 1; b < 4; ++b)
        {
            const sf::Vector2f p = root + (knee - root) * (b / 4.f);
            c.line(p.x, p.y, p.x + s * 3.f * sp.scale, p.y - 3.f * sp.scale, 1.f, LegDark);
        }
    }
}

void drawAbdomen(Canvas& c, const Spider& sp)
{
    const sf::Vector2f a = sp.at(0.f, -24.f);
    litEllipse(c, a.x, a.y, 31.f * sp.scale, 25.f * sp.scale, ChitinDark, ChitinLight);
    // a pale skull-like marking on the back
    const float k = sp.scale;
    c.fillEllipse(a.x, a.y - 6.f * k, 10.f * k, 8.f * k, Marking);
    c.fillEllipse(a.x - 4.f * k, a.y - 6.f * k, 2.8f * k, 3.2f * k, ChitinDark);
    c.fillEllipse(a.x + 4.f * k, a.y - 6.f * k, 2.8f * k, 3.2f * k, ChitinDark);
    c.fillPolygon({a + sf::Vector2f(-8.f, 2.f) * k, a + sf::Vector2f(8.f, 2.f) * k, a + sf::Vector2f(0.f, 14.f) * k},
                  Marking);
    if (sp.detailed)
    {
        c.line(a.x - 20.f * k, a.y - 2.f * k, a.x - 12.f * k, a.y + 10.f * k, 2.f * k, withAlpha(Marking, 0.6f));
        c.line(a.x + 20.f * k, a.y - 2.f * k, a.x + 12.f * k, a.y + 10.f * k, 2.f * k, withAlpha(Marking, 0.6f));
    }
}

void drawHead(Canvas& c, const Spider& sp)
{
    const float k = sp.scale;
    const sf::Vector2f h = sp.at(0.f, 0.f);
    litEllipse(c, h.x, h.y, 21.f * k, 16.f * k, ChitinDark, ChitinLight);
    // fangs hang below the head
    for (float s : {-1.f, 1.f})
    {
        const Points fang = bezier(sp.at(s * 6.f, 8.f), sp.at(s * 10.f, 15.f), sp.at(s * 8.f, 21.f),
                                   sp.at(s * 4.f, 25.f), 8);
        litTube(c, fang, 7.f * k, 2.f * k, ChitinDark, ChitinLight);
        c.line(fang[6].x, fang[6].y, fang[8].x, fang[8].y, std::max(1.f, 1.8f * k), Fang);
    }
    // a cluster of eight red eyes: two big ones in front, the rest around them
    const struct { float x, y, r; } eyes[8] = {
        {-5.5f, 0.f, 4.2f}, {5.5f, 0.f, 4.2f},   {-11.f, -6.f, 2.6f}, {11.f, -6.f, 2.6f},
        {-4.f, -8.f, 2.2f}, {4.f, -8.f, 2.2f},   {-15.f, 0.f, 1.8f},  {15.f, 0.f, 1.8f},
    };
    const int count = sp.detailed ? 8 : 4;
    for (int i = 0; i < count; ++i)
    {
        const sf::Vector2f e = sp.at(eyes[i].x, eyes[i].y);
        c.fillCircle(e.x, e.y, eyes[i].r * k + 0.8f, ChitinDark);
        glowEye(c, e.x, e.y, std::max(0.9f, eyes[i].r * k), EyeRed);
    }
}

void drawSpider(Canvas& c, const Spider& sp)
{
    for (int i = 3; i >= 2; --i)
        for (float s : {-1.f, 1.f})
            drawLeg(c, sp, i, s);
    drawAbdomen(c, sp);
    for (int i = 1; i >= 0; --i)
        for (float s : {-1.f, 1.f})
            drawLeg(c, sp, i, s);
    drawHead(c, sp);
    c.outline(Outline);
}

/// Saves the four-frame walk of `look` in square frames of `size` px, the head
/// centred across the frame at `restY`, sinking by up to `sink` while all
/// eight feet are down.
void saveSpiderWalk(const std::string& path, int size, const Spider& look, float restY, float sink)
{
    const int frames = 4;
    saveStrip(path, size, size, frames, [&](Canvas& c, int k) {
        Spider sp = look;
        sp.phase = framePhase(k, frames);
        sp.anchor = {size / 2.f, restY + sink * std::abs(std::cos(sp.phase))};
        drawSpider(c, sp);
    });
}

} // namespace

void makeBroodSpiderStrip(const std::string& dir)
{
    saveSpiderWalk(dir + "/brood_spider.png", 128, Spider(), 72.f, 1.5f);
}

void makeSpiderlingStrip(const std::string& dir)
{
    Spider look;
    look.scale = 0.45f;
    look.stride = 1.8f;
    look.detailed = false;
    saveSpiderWalk(dir + "/spiderling.png", 64, look, 35.f, 0.8f);
}

} // namespace Art
