// The companion Beast: a huge, kind, ancient tusked beast seen from the front,
// shaggy from crown to knees. Its right tusk (the viewer's right) is broken off
// short; the pieces the hero brings back belong there.
#include "Creatures.h"

#include "Canvas.h"
#include "CreatureKit.h"

#include <cmath>

namespace Art
{

namespace
{

const sf::Color FurDeep(34, 24, 20);
const sf::Color FurDark(62, 44, 34);
const sf::Color Fur(112, 82, 58);
const sf::Color FurLight(178, 146, 108);
const sf::Color FurGrey(128, 120, 110);
const sf::Color SkinDark(56, 48, 46);
const sf::Color Skin(112, 98, 90);
const sf::Color SkinLight(168, 152, 138);
const sf::Color IvoryDark(168, 128, 66);
const sf::Color Ivory(244, 228, 182);
const sf::Color EyeAmber(255, 184, 72);
const sf::Color RuneGlow(120, 255, 210);
const sf::Color Nail(220, 210, 186);
const sf::Color Outline(12, 8, 6);

constexpr float Cx = 160.f;

// A curtain of hair strands hanging from the curve `root`, each about `length` long.
void hairCurtain(Canvas& c, const Points& root, float length, float width, int seed)
{
    for (std::size_t i = 0; i < root.size(); ++i)
    {
        const sf::Vector2f p = root[i];
        const float n = hashNoise(static_cast<int>(i), 0, seed);
        const float m = hashNoise(static_cast<int>(i), 1, seed);
        const float len = length * (0.65f + 0.6f * n);
        const float drift = (m - 0.5f) * 8.f + (p.x - Cx) * 0.04f;
        sf::Color col = mix(FurDark, Fur, m);
        if (n > 0.92f)
            col = FurGrey; // the odd grey lock of great age
        else if (n < 0.12f)
            col = mix(Fur, FurLight, 0.4f);
        const Points strand = bezier(p, p + sf::Vector2f(drift * 0.2f, len * 0.35f),
                                     p + sf::Vector2f(drift * 0.8f, len * 0.7f), p + sf::Vector2f(drift, len), 6);
        taperedStroke(c, strand, width, 1.f, col);
    }
}

// Points along the lower part of an ellipse, from angle a0 to a1 (0 = right, pi/2 = down).
Points ellipseArc(float cx, float cy, float rx, float ry, float a0, float a1, int count)
{
    Points pts;
    for (int i = 0; i < count; ++i)
    {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(count - 1);
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

// Short strands all over a furry area so it reads as hair, not as a smooth ball.
void furTexture(Canvas& c, float cx, float cy, float rx, float ry, int count, int seed, float brightness)
{
    for (int i = 0; i < count; ++i)
    {
        const float a = hashNoise(i, 0, seed) * 6.2832f, r = std::sqrt(hashNoise(i, 1, seed));
        const float x = cx + std::cos(a) * r * rx, y = cy + std::sin(a) * r * ry;
        const float lit = std::clamp(0.5f - (x - cx) / rx * 0.35f - (y - cy) / ry * 0.45f, 0.f, 1.f);
        const sf::Color col = mix(mix(FurDark, FurLight, lit * brightness), FurDeep, hashNoise(i, 2, seed) * 0.5f);
        const float len = 6.f + 8.f * hashNoise(i, 3, seed);
        c.line(x, y, x + (x - cx) / rx * 3.f, y + len, 2.f, col);
    }
}

void drawLeg(Canvas& c, float x, float top, float bottom, float width)
{
    c.fillRect(x - width * 0.5f, top, width, bottom - top, SkinDark);
    litEllipse(c, x, (top + bottom) * 0.5f, width * 0.5f, (bottom - top) * 0.5f, SkinDark, Skin);
    // wrinkled ankles and broad toenails
    for (int i = 0; i < 3; ++i)
        c.line(x - width * 0.4f, bottom - 16.f + i * 4.f, x + width * 0.4f, bottom - 15.f + i * 4.f, 1.f,
               withAlpha(FurDeep, 0.6f));
    for (int i = -1; i <= 1; ++i)
        c.fillEllipse(x + i * width * 0.28f, bottom - 3.f, width * 0.12f, 3.5f, Nail);
}

void drawBodyAndLegs(Canvas& c)
{
    // hind legs show outside the front ones, a little further back
    drawLeg(c, Cx - 92.f, 140.f, 193.f, 30.f);
    drawLeg(c, Cx + 92.f, 140.f, 193.f, 30.f);
    litEllipse(c, Cx, 106.f, 128.f, 68.f, FurDeep, Fur);
    furTexture(c, Cx, 100.f, 120.f, 58.f, 700, 7, 0.7f);
    hairCurtain(c, ellipseArc(Cx, 106.f, 126.f, 66.f, 0.1f, 3.04f, 120), 34.f, 5.f, 11);
    drawLeg(c, Cx - 48.f, 150.f, 201.f, 38.f);
    drawLeg(c, Cx + 48.f, 150.f, 201.f, 38.f);
    // the shaggy cape of the chest falls over the tops of the front legs
    hairCurtain(c, ellipseArc(Cx, 118.f, 76.f, 34.f, 0.35f, 2.8f, 70), 30.f, 5.f, 12);
}

void drawHead(Canvas& c)
{
    // ears: hairy flaps on either side, set off from the body by a shadow
    for (float s : {-1.f, 1.f})
    {
        c.fillEllipse(Cx + s * 58.f, 94.f, 25.f, 31.f, withAlpha(FurDeep, 0.85f));
        litEllipse(c, Cx + s * 58.f, 92.f, 22.f, 28.f, FurDark, Fur);
        furTexture(c, Cx + s * 58.f, 90.f, 18.f, 22.f, 60, s < 0 ? 25 : 26, 0.8f);
        hairCurtain(c, ellipseArc(Cx + s * 58.f, 92.f, 20.f, 26.f, 0.3f, 2.8f, 18), 16.f, 4.f, s < 0 ? 21 : 22);
    }
    // the tall domed crown of an old bull rises above the back
    c.fillEllipse(Cx, 82.f, 55.f, 53.f, withAlpha(FurDeep, 0.85f));
    c.fillEllipse(Cx, 50.f, 39.f, 29.f, withAlpha(FurDeep, 0.85f));
    litEllipse(c, Cx, 84.f, 50.f, 48.f, FurDark, FurLight);
    litEllipse(c, Cx, 50.f, 34.f, 24.f, FurDark, FurLight);
    furTexture(c, Cx, 70.f, 44.f, 50.f, 300, 23, 1.f);
    hairCurtain(c, ellipseArc(Cx, 40.f, 30.f, 12.f, 3.5f, 5.9f, 24), 18.f, 4.f, 24);
    // a bare, wrinkled face between the eyes, where the trunk begins
    litEllipse(c, Cx, 104.f, 26.f, 28.f, SkinDark, SkinLight);
    // faint old runes on the brow
    const sf::Color rune = withAlpha(RuneGlow, 0.55f);
    for (int i = 0; i < 16; ++i)
    {
        // a spiral wound three times round the brow
        const float a0 = i * 0.6f, a1 = (i + 1) * 0.6f;
        const float r0 = 2.f + i * 0.55f, r1 = 2.f + (i + 1) * 0.55f;
        c.line(Cx + r0 * std::cos(a0), 59.f + r0 * std::sin(a0), Cx + r1 * std::cos(a1), 59.f + r1 * std::sin(a1),
               1.5f, rune);
    }
    c.radialGlow(Cx, 59.f, 14.f, withAlpha(RuneGlow, 0.2f), withAlpha(RuneGlow, 0.f));
}

void drawEyes(Canvas& c)
{
    for (float s : {-1.f, 1.f})
    {
        const float x = Cx + s * 26.f, y = 92.f;
        c.fillEllipse(x, y, 8.f, 6.f, FurDeep);
        glowEye(c, x, y, 3.6f, EyeAmber);
        c.fillCircle(x + s * 0.5f, y + 0.5f, 1.6f, FurDeep);
        c.set(static_cast<int>(x - 1.5f), static_cast<int>(y - 2.f), sf::Color::White);
        // heavy brows drooping at the outer ends read as gentle, not fierce
        taperedStroke(c, bezier({x - s * 10.f, y - 6.f}, {x - s * 3.f, y - 12.f}, {x + s * 5.f, y - 11.f},
                                {x + s * 12.f, y - 4.f}, 8),
                      5.f, 3.f, FurLight);
        // crow's feet of great age
        c.line(x + s * 9.f, y + 1.f, x + s * 14.f, y + 3.f, 1.f, withAlpha(FurDeep, 0.7f));
        c.line(x + s * 9.f, y + 4.f, x + s * 13.f, y + 8.f, 1.f, withAlpha(FurDeep, 0.7f));
    }
}

void tuskShading(Canvas& c, const Points& path, float w0, float w1)
{
    taperedStroke(c, path, w0, w1, IvoryDark);
    Points lit;
    for (std::size_t i = 0; i < path.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(path.size() - 1);
        const float w = w0 + (w1 - w0) * t;
        lit.push_back(path[i] + sf::Vector2f(-0.15f * w, -0.2f * w));
    }
    taperedStroke(c, lit, w0 * 0.6f, w1 * 0.6f, Ivory);
}

void drawTusks(Canvas& c)
{
    // the whole tusk sweeps down, out and up
    const Points whole = bezier({Cx - 20.f, 128.f}, {Cx - 34.f, 178.f}, {Cx - 88.f, 184.f}, {Cx - 100.f, 140.f}, 30);
    tuskShading(c, whole, 17.f, 3.f);
    // the broken one ends in a jagged stump showing its rings
    const Points stump = bezier({Cx + 20.f, 128.f}, {Cx + 26.f, 146.f}, {Cx + 32.f, 154.f}, {Cx + 40.f, 158.f}, 10);
    tuskShading(c, stump, 17.f, 14.f);
    const sf::Vector2f end = stump.back();
    c.fillPolygon({end + sf::Vector2f(-7.f, 4.f), end + sf::Vector2f(-2.f, -6.f), end + sf::Vector2f(2.f, -2.f),
                   end + sf::Vector2f(6.f, -7.f), end + sf::Vector2f(8.f, 3.f), end + sf::Vector2f(3.f, 8.f)},
                  Ivory);
    c.fillEllipse(end.x + 1.f, end.y + 1.f, 4.f, 3.f, sf::Color(222, 196, 140));
    c.fillEllipse(end.x + 1.f, end.y + 1.f, 1.8f, 1.4f, Ivory);
}

void drawTrunk(Canvas& c)
{
    const Points trunk = bezier({Cx, 104.f}, {Cx + 2.f, 150.f}, {Cx - 6.f, 180.f}, {Cx + 14.f, 186.f}, 24);
    litTube(c, trunk, 30.f, 13.f, Skin, SkinLight);
    // rings of wrinkles down the trunk
    for (std::size_t i = 3; i + 2 < trunk.size(); i += 2)
    {
        const float t = static_cast<float>(i) / static_cast<float>(trunk.size() - 1);
        const float half = (30.f + (13.f - 30.f) * t) * 0.4f;
        c.line(trunk[i].x - half, trunk[i].y, trunk[i].x + half, trunk[i].y + 1.f, 1.f, withAlpha(SkinDark, 0.7f));
    }
    // the curled tip with its nostrils
    const sf::Vector2f tip = trunk.back();
    c.fillEllipse(tip.x + 2.f, tip.y - 2.f, 8.f, 6.f, Skin);
    c.fillEllipse(tip.x + 1.f, tip.y - 2.f, 1.8f, 1.4f, SkinDark);
    c.fillEllipse(tip.x + 6.f, tip.y - 2.f, 1.8f, 1.4f, SkinDark);
}

} // namespace

void makeBeastPicture(const std::string& dir)
{
    Canvas c(320, 205);
    drawBodyAndLegs(c);
    drawHead(c);
    drawTusks(c);
    drawTrunk(c);
    drawEyes(c);
    c.outline(Outline);
    c.save(dir + "/beast.png");
}

} // namespace Art
