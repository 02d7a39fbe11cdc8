// Placeholder pictures until the real drawing lands.
#include "Art.h"
#include "Canvas.h"

namespace Art
{

void makeEffectArt(const std::string& dir)
{
    { Canvas c(32, 128, sf::Color(200, 0, 200, 255)); c.save(dir + "/orb.png"); }
    { Canvas c(64, 448, sf::Color(200, 0, 200, 255)); c.save(dir + "/dissolve.png"); }
    { Canvas c(32, 96, sf::Color(200, 0, 200, 255)); c.save(dir + "/splash.png"); }
    { Canvas c(64, 128, sf::Color(200, 0, 200, 255)); c.save(dir + "/bubble.png"); }
}

} // namespace Art
