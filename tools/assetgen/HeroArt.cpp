// Placeholder pictures until the real drawing lands.
#include "Art.h"
#include "Canvas.h"

namespace Art
{

void makeHeroArt(const std::string& dir)
{
    { Canvas c(32, 576, sf::Color(200, 0, 200, 255)); c.save(dir + "/hero_walk.png"); }
    { Canvas c(32, 128, sf::Color(200, 0, 200, 255)); c.save(dir + "/hero_idle.png"); }
    { Canvas c(32, 320, sf::Color(200, 0, 200, 255)); c.save(dir + "/hero_attack.png"); }
    { Canvas c(32, 128, sf::Color(200, 0, 200, 255)); c.save(dir + "/hero_hurt.png"); }
}

} // namespace Art
