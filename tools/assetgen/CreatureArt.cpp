// Placeholder pictures until the real drawing lands.
#include "Art.h"
#include "Canvas.h"

namespace Art
{

void makeCreatureArt(const std::string& dir)
{
    { Canvas c(64, 256, sf::Color(200, 0, 200, 255)); c.save(dir + "/bat.png"); }
    { Canvas c(320, 205, sf::Color(200, 0, 200, 255)); c.save(dir + "/beast.png"); }
    { Canvas c(32, 128, sf::Color(200, 0, 200, 255)); c.save(dir + "/shade.png"); }
    { Canvas c(128, 512, sf::Color(200, 0, 200, 255)); c.save(dir + "/horror.png"); }
    { Canvas c(32, 128, sf::Color(200, 0, 200, 255)); c.save(dir + "/wisp.png"); }
    { Canvas c(128, 512, sf::Color(200, 0, 200, 255)); c.save(dir + "/brood_spider.png"); }
    { Canvas c(64, 256, sf::Color(200, 0, 200, 255)); c.save(dir + "/spiderling.png"); }
    { Canvas c(256, 512, sf::Color(200, 0, 200, 255)); c.save(dir + "/winged_demon.png"); }
    { Canvas c(64, 128, sf::Color(200, 0, 200, 255)); c.save(dir + "/tusk_piece.png"); }
}

} // namespace Art
