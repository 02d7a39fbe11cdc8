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

protected:
    /// Re-applies the view, then sets "resolution" of resolutionShader to the size.
    void onResize() override;
};

} // namespace Qorv
