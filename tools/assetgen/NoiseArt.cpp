// Placeholder pictures until the real drawing lands.
#include "Art.h"
#include "Canvas.h"

namespace Art
{

void makeNoiseArt(const std::string& dir)
{
    { Canvas c(512, 256, sf::Color(200, 0, 200, 255)); c.save(dir + "/noise.png"); }
}

} // namespace Art
