// Placeholder pictures until the real drawing lands.
#include "Art.h"
#include "Canvas.h"

namespace Art
{

void makeScreenArt(const std::string& dir, const std::string&)
{
    { Canvas c(640, 400, sf::Color(200, 0, 200, 255)); c.save(dir + "/title.png"); }
    { Canvas c(640, 400, sf::Color(200, 0, 200, 255)); c.save(dir + "/screen_frame.png"); }
    { Canvas c(500, 107, sf::Color(200, 0, 200, 255)); c.save(dir + "/dialog_box.png"); }
    { Canvas c(32, 32, sf::Color(200, 0, 200, 255)); c.save(dir + "/bars.png"); }
}

} // namespace Art
