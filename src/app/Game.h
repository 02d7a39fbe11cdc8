// The whole run: start-up, the title screen, the attempts, shutdown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Attempt;

/// Owns everything that lives for the run and drives the loops.
class Game
{
public:
    /// Window size for the command line: 1280 x 800 for exactly "double", else 640 x 400.
    static bool wantsDoubleSize(const std::string& commandLine);
    /// True when `renderer` (OpenGL's GL_RENDERER text) names a rasteriser that
    /// runs on the CPU (llvmpipe, softpipe, SwiftShader and their kin).
    static bool isSoftwareRasteriser(const std::string& renderer);

    /// Runs the game; returns the exit code (0, or -1 without OpenGL or shader
    /// support). Throws std::runtime_error when there is no display to open.
    int run(const std::string& commandLine);

    /// Chooses the action bits of each frame instead of the player, from the
    /// attempt and the player's bits (used by the autopilot); empty for the game.
    std::function<std::uint32_t(const Attempt&, std::uint32_t)> pilot;
    /// When positive, the title screen also ends after this many seconds.
    float titleSeconds = 0.f;
    int attemptCount = 0; ///< attempts started in this run
};
