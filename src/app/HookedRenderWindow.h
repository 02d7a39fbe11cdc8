// The game window: keeps the terrain program's "resolution" at its pixel size.
#pragma once

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>

namespace Qorv
{

/// An sf::RenderWindow that tells one shader program its new size on every resize.
class HookedRenderWindow : public sf::RenderWindow
{
public:
    /// Creates the window as sf::RenderWindow does; no program is hooked yet.
    HookedRenderWindow(sf::VideoMode mode, const sf::String& title, sf::Uint32 style,
                       const sf::ContextSettings& settings);
    ~HookedRenderWindow() override = default;

    sf::Shader* resolutionShader; ///< program told the window size, or null (not owned)
    /// When true, the picture keeps its shape: the largest centred part of the
    /// window with the view's proportions, black bars around (full screen).
    bool keepShape;

    /// The part of a window of `size` that shows a picture of `picture`'s shape:
    /// the whole window when `keep` is false, else as large as fits, centred.
    static sf::FloatRect shapedViewport(sf::Vector2u size, sf::Vector2f picture, bool keep);
    /// Re-applies the view's viewport after keepShape changed.
    void applyShape();

protected:
    /// Re-applies the view (shaped as keepShape says), then sets "resolution" of resolutionShader to the size.
    void onResize() override;
};

} // namespace Qorv
