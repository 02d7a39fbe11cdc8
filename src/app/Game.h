// The whole run: start-up, the title screen, the attempts, shutdown.
#pragma once

#include "app/AttemptLoop.h"
#include "app/ReplayCommand.h"
#include "app/ReplayPlayer.h"

#include <SFML/System/Clock.hpp>
#include <SFML/Window/ContextSettings.hpp>

#include <memory>
#include <string>

class PlayerChoices;
class RunAudio;
class StepLog;
namespace Qorv
{
class HookedRenderWindow;
} // namespace Qorv

/// Opens the window and the sound for the run, then shows the title and one
/// attempt after another until the window closes.
class Game
{
public:
    /// Window size for the command line CommandLine::read gives: 1280 x 800 for
    /// "double", else 640 x 400.
    static bool wantsDoubleSize(const std::string& commandLine);
    /// True when `renderer` (OpenGL's GL_RENDERER text) names a rasteriser that
    /// runs on the CPU (llvmpipe, softpipe, SwiftShader and their kin).
    static bool isSoftwareRasteriser(const std::string& renderer);
    /// The samples a picture is drawn with (a window asking for more gets what the driver has).
    static constexpr unsigned PictureSamples = 8;
    /// The window's OpenGL settings: multisampled where a GPU draws into it,
    /// without samples on a software rasteriser, whose picture carries them.
    static sf::ContextSettings windowSettings(bool softwareRasteriser);

    /// Runs the game for `commandLine` as given (its replay words, then the
    /// others as CommandLine::read takes them); returns the exit code (0, or -1
    /// without OpenGL or shader support; for a replay, ReplayPlayer's codes).
    /// Throws std::runtime_error when there is no display to open.
    int run(const std::string& commandLine);

    /// Chooses the action bits of each step instead of the player (used by the
    /// autopilot); empty for the game.
    AttemptLoop::Pilot pilot;
    /// When positive, the title screen also ends after this many seconds.
    float titleSeconds = 0.f;
    int attemptCount = 0; ///< attempts started in this run

private:
    std::unique_ptr<Qorv::HookedRenderWindow> openWindow(const std::string& commandLine, bool software) const;
    void play(Qorv::HookedRenderWindow& window, RunAudio& audio, PlayerChoices& choices, StepLog& log, bool software);

    int checkReplay();

    sf::Clock m_clock; // the run's real time, from the window's opening
    ReplayCommand m_command;                // the command line's replay words
    std::unique_ptr<ReplayPlayer> m_player; // the replay shown instead of the player's game, if asked for
};
