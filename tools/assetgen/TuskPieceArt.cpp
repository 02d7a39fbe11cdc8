// A piece of the Beast's broken tusk: a curved ivory-gold shard lying in a
// faint golden glow; the second frame adds a glint.
#include "Creatures.h"

#include "Canvas.h"
#include "CreatureKit.h"

#include <cmath>

namespace Art
{

namespace
{

const sf::Color GoldDark(150, 96, 24);
const sf::Color Gold(222, 170, 60);
const sf::Color Ivory(255, 240, 196);
const sf::Color Halo(255, 200, 80);
const sf::Color Outline(40, 22, 6);

// The shard's spine, from its broken end to its point.
Points spine()
{
    return bezier({15.f, 47.f}, {22.f, 30.f}, {36.f, 16.f}, {52.f, 13.f}, 24);
}

void drawShard(Canvas& c, bool glinting)
{
    const Points path = spine();
    taperedStroke(c, path, 13.f, 2.f, GoldDark);
    // light falls on the outer (upper-left) curve of the tusk
    Points lit, shine;
    for (std::size_t i = 0; i < path.size(); ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(path.size() - 1);
        const float w = 13.f + (2.f - 13.f) * t;
        lit.push_back(path[i] + sf::Vector2f(-0.18f * w, -0.18f * w));
        shine.push_back(path[i] + sf::Vector2f(-0.3f * w, -0.28f * w));
    }
    taperedStroke(c, lit, 8.f, 1.2f, Gold);
    taperedStroke(c, shine, 2.5f, 0.6f, glinting ? sf::Color::White : Ivory);
    // the broken end shows the ivory inside with its growth rings
    const sf::Vector2f end = path.front();
    c.fillEllipse(end.x, end.y, 6.f, 4.5f, Ivory);
    c.fillEllipse(end.x, end.y, 4.f, 3.f, sf::Color(236, 210, 150));
    c.fillEllipse(end.x, end.y, 2.f, 1.5f, Ivory);
    // jagged splinters round the break
    c.fillPolygon({{end.x - 6.f, end.y}, {end.x - 8.f, end.y + 4.f}, {end.x - 3.f, end.y + 3.f}}, GoldDark);
    c.fillPolygon({{end.x + 5.f, end.y + 2.f}, {end.x + 7.f, end.y + 6.f}, {end.x + 2.f, end.y + 4.f}}, GoldDark);
}

} // namespace

void makeTuskPieceStrip(const std::string& dir)
{
    Canvas c(64, 128);
    for (int k = 0; k < 2; ++k)
    {
        const bool glinting = k == 1;
        c.setFrame(k, 64, 64);
        c.radialGlow(32.f, 32.f, glinting ? 30.f : 27.f, withAlpha(Halo, glinting ? 0.45f : 0.32f),
                     withAlpha(Halo, 0.f));
        drawShard(c, glinting);
        c.outline(Outline, 200);
        if (glinting)
            sparkle(c, 31.f, 21.f, 9.f, sf::Color(255, 255, 235));
    }
    c.save(dir + "/tusk_piece.png");
}

} // namespace Art
