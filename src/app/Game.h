// The whole run: start-up, the title screen, the attempts, shutdown.
#pragma once

#include "app/PlayerSettings.h"
#include "app/SettingsFile.h"
#include "assets/SoundEvent.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/ContextSettings.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Attempt;
class InputState;
class MusicLibrary;
class PictureEnlarger;
class ResourceCache;
class RunAssets;
class SoundMixer;
class StepLog;
enum class Submission;
namespace sf
{
class Texture;
} // namespace sf
namespace Qorv
{
class HookedRenderWindow;
} // namespace Qorv

/// Owns everything that lives for the run and drives the loops.
class Game
{
public:
    /// Window size for the command line: 1280 x 800 for exactly "double", else 640 x 400.
    static bool wantsDoubleSize(const std::string& commandLine);
    /// True when `renderer` (OpenGL's GL_RENDERER text) names a rasteriser that
    /// runs on the CPU (llvmpipe, softpipe, SwiftShader and their kin).
    static bool isSoftwareRasteriser(const std::string& renderer);
    /// The samples a picture is drawn with (a window asking for more gets what the driver has).
    static constexpr unsigned PictureSamples = 8;
    /// The window's OpenGL settings: multisampled where a GPU draws into it,
    /// without samples on a software rasteriser, whose picture carries them.
    static sf::ContextSettings windowSettings(bool softwareRasteriser);

    /// Runs the game; returns the exit code (0, or -1 without OpenGL or shader
    /// support). Throws std::runtime_error when there is no display to open.
    int run(const std::string& commandLine);

    /// Chooses the action bits of each frame instead of the player, from the
    /// attempt and the player's bits (used by the autopilot); empty for the game.
    std::function<std::uint32_t(const Attempt&, std::uint32_t)> pilot;
    /// When positive, the title screen also ends after this many seconds.
    float titleSeconds = 0.f;
    int attemptCount = 0; ///< attempts started in this run
    /// The player's settings, read at start and kept as they change; its volumes
    /// and mute are applied to the music and the effects every step.
    PlayerSettings settings;

    /// The window's size and place while it is not full screen.
    struct WindowedPlace
    {
        bool fullScreen = false; ///< the window covers its display
        sf::Vector2i position;   ///< place to go back to
        sf::Vector2u size;       ///< size to go back to
    };

private:
    std::unique_ptr<Qorv::HookedRenderWindow> openWindow(const std::string& commandLine, bool software) const;
    void play(Qorv::HookedRenderWindow& window, MusicLibrary& music, StepLog& log, bool software);
    void showTitle(Qorv::HookedRenderWindow& window, ResourceCache& resources);
    void playAttempt(RunAssets& run, Submission submission, Qorv::HookedRenderWindow& window, InputState& input,
                     StepLog& log, PictureEnlarger* enlarger);
    void pause(Qorv::HookedRenderWindow& window, RunAssets& run, InputState& input, const sf::Texture& still,
               sf::IntRect picture);
    void switchScreen(Qorv::HookedRenderWindow& window);
    void toggleMute();
    void hearPaused();
    void hear(const SoundEvents& events, bool dialogueOpen);

    SettingsFile m_settingsFile{""}; // where the settings are kept
    WindowedPlace m_place; // where full screen goes back to
    SoundMixer* m_effects = nullptr; // the run's effects, while it runs
    MusicLibrary* m_music = nullptr; // the run's music, while it runs
    sf::Clock m_clock;     // the run's real time, from the window's opening
};
