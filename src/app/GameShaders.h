// The run's shader programs, made once and shared by every attempt.
#pragma once

#include <SFML/Graphics/Shader.hpp>

class TextCache;

/// The terrain, sky and enlarging programs compiled from the embedded sources, with the
/// uniforms no frame changes already set. The game, the tests, the soak and
/// the benchmarks all make them here.
class GameShaders
{
public:
    /// Compiles the programs from the texts' shader sources. A program that
    /// fails to compile stays empty, and draws with it use no shader.
    explicit GameShaders(TextCache& texts);

    GameShaders(const GameShaders&) = delete;
    GameShaders& operator=(const GameShaders&) = delete;

    sf::Shader terrain; ///< the ground, walls and models; its "resolution" follows the window
    sf::Shader sky;     ///< the sky band above the horizon
    sf::Shader palette; ///< the terrain program reading its vertex colours from a picture (RowPalette)
    sf::Shader enlarge; ///< the finished picture enlarged by a scale that is not whole (PictureEnlarger)
};
