#include <cstdlib>
#include "app/PictureEnlarger.h"

#include "world/DrawingSpace.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <cmath>

bool PictureEnlarger::create(unsigned samples)
{
    // Unlike a window's, a render texture asked for more samples than the
    // driver has fails outright instead of getting fewer.
    const unsigned allowed = std::min(samples, sf::RenderTexture::getMaximumAntialiasingLevel());
    return picture.create(DrawingSpace::Width, DrawingSpace::Height, sf::ContextSettings(0, 0, allowed));
}

sf::RenderTarget& PictureEnlarger::begin()
{
    // No clear: every picture starts with the world's sky, over all of it or,
    // through the occlusion cull, wherever the rows do not cover it, and a
    // software rasteriser would store the cleared picture once more as soon as
    // the row palette is drawn, before the sky.
    return picture;
}

sf::Vector2f PictureEnlarger::prescale(sf::Vector2f scale)
{
    return sf::Vector2f(std::max(1.f, std::floor(scale.x)), std::max(1.f, std::floor(scale.y)));
}

void PictureEnlarger::present(sf::RenderTarget& target, sf::Shader& enlarge)
{
    picture.display();
    // The picture is resolved in its own context and read in the window's:
    // without a flush the window may read it before the resolve has run.
    if (picture.setActive(true))
        glFlush();
    const sf::Vector2f size(static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height));
    const sf::View& view = target.getView();
    const sf::IntRect area = target.getViewport(view);
    const sf::Vector2f scale(static_cast<float>(area.width) / size.x, static_cast<float>(area.height) / size.y);
    const sf::Vector2f whole = prescale(scale);
    const bool blocks = whole == scale;

    sf::Sprite sprite(picture.getTexture());
    sprite.setScale(view.getSize().x / size.x, view.getSize().y / size.y);
    sprite.setPosition(view.getCenter() - view.getSize() / 2.f);
    // The picture's pixels replace the window's: nothing shows through.
    sf::RenderStates states(sf::BlendNone);
    picture.setSmooth(!blocks);
    if (!blocks && enlarge.getNativeHandle() != 0)
    {
        enlarge.setUniform("prescale", sf::Glsl::Vec2(whole));
        states.shader = &enlarge;
    }
    target.draw(sprite, states);
}
