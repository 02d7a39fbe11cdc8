#include "app/HookedRenderWindow.h"

namespace Qorv
{

HookedRenderWindow::HookedRenderWindow(sf::VideoMode mode, const sf::String& title, sf::Uint32 style,
                                       const sf::ContextSettings& settings)
    : sf::RenderWindow(mode, title, style, settings), resolutionShader(nullptr)
{
}

void HookedRenderWindow::onResize()
{
    sf::RenderWindow::onResize();
    if (resolutionShader)
    {
        const sf::Vector2u size = getSize();
        resolutionShader->setUniform("resolution",
                                     sf::Glsl::Vec2(static_cast<float>(size.x), static_cast<float>(size.y)));
    }
}

} // namespace Qorv
