/*
 * Fits the view into the window and passes the window's size to a shader. A resize runs both
 * through onResize; a change of keepShape needs a call to applyShape to take effect.
 */
#include "app/HookedRenderWindow.h"

#include <algorithm>
#include <cmath>

namespace Qorv
{

HookedRenderWindow::HookedRenderWindow(sf::VideoMode mode, const sf::String& title, sf::Uint32 style,
                                       const sf::ContextSettings& settings)
    : sf::RenderWindow(mode, title, style, settings), resolutionShader(nullptr), keepShape(false)
{
}

// Example: a 640 x 400 picture in a 1920 x 1080 window gets scale min(3, 2.7) = 2.7, so it covers
// 1728 x 1080 pixels with 96 left free on each side. The result, in fractions of the window, is
// (0.05, 0, 0.9, 1).
sf::FloatRect HookedRenderWindow::shapedViewport(sf::Vector2u size, sf::Vector2f picture, bool keep)
{
    // A window without area would lead to a division by zero below.
    if (!keep || size.x == 0 || size.y == 0)
        return sf::FloatRect(0.f, 0.f, 1.f, 1.f);
    // Whole pixels: the picture's edges fall on pixel edges, without a smeared column.
    const double scale = std::min(size.x / static_cast<double>(picture.x), size.y / static_cast<double>(picture.y));
    const double width = std::floor(picture.x * scale);
    const double height = std::floor(picture.y * scale);
    const double left = std::floor((size.x - width) / 2);
    const double top = std::floor((size.y - height) / 2);
    return sf::FloatRect(static_cast<float>(left / size.x), static_cast<float>(top / size.y),
                         static_cast<float>(width / size.x), static_cast<float>(height / size.y));
}

void HookedRenderWindow::applyShape()
{
    sf::View view = getView();
    view.setViewport(shapedViewport(getSize(), view.getSize(), keepShape));
    setView(view);
}

void HookedRenderWindow::onResize()
{
    sf::RenderWindow::onResize();
    applyShape();
    if (resolutionShader)
    {
        // The whole window's size, black bars included.
        const sf::Vector2u size = getSize();
        resolutionShader->setUniform("resolution",
                                     sf::Glsl::Vec2(static_cast<float>(size.x), static_cast<float>(size.y)));
    }
}

} // namespace Qorv
