// The whole run: start-up, the title screen, the attempts, shutdown.
#pragma once

#include <string>

/// Owns everything that lives for the run and drives the loops.
class Game
{
public:
    /// Window size for the command line: 1280 x 800 for exactly "double", else 640 x 400.
    static bool wantsDoubleSize(const std::string& commandLine);

    /// Runs the game; returns the exit code (0, or -1 without shader support).
    int run(const std::string& commandLine);

    int attemptCount = 0; ///< attempts started in this run
};
