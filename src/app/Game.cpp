#include "app/Game.h"

#include "app/AttemptLoop.h"
#include "app/AttractMode.h"
#include "app/CommandLine.h"
#include "app/FatalError.h"
#include "app/HookedRenderWindow.h"
#include "app/InputState.h"
#include "app/PictureEnlarger.h"
#include "app/PlayerChoices.h"
#include "app/Presenter.h"
#include "app/ReplayFile.h"
#include "app/ReplayRecorder.h"
#include "app/RunAssets.h"
#include "app/RunAudio.h"
#include "app/RunContext.h"
#include "app/StepLog.h"
#include "app/TitleScreen.h"
#include "app/WindowPlace.h"
#include "platform/GraphicsCheck.h"
#include "platform/RasteriserThreads.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/WindowIcon.h"
#include "resources/ResourceIds.h"
#include "world/DrawingSpace.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <locale>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <stdexcept>

namespace
{

/// Gives the window the game's icon; a picture that fails to decode leaves the
/// window without one, which costs nothing but looks.
void setWindowIcon(sf::Window& window)
{
    const Platform::EmbeddedBytes png = Platform::windowIconPng();
    sf::Image icon;
    if (icon.loadFromMemory(png.data, png.size))
        window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

/// Moves the window placed at `position` with `size` the least distance that
/// puts it, title bar included, on the desktop's work area. The place and size
/// asked for count, not the ones read back: a window manager may not have
/// applied them yet.
void keepOnWorkArea(sf::Window& window, sf::Vector2i position, sf::Vector2u size)
{
    const Platform::FrameMargins frame = Platform::frameMargins(window.getSystemHandle());
    const Platform::ScreenRect outer{position.x, position.y, static_cast<int>(size.x) + frame.left + frame.right,
                                     static_cast<int>(size.y) + frame.top + frame.bottom};
    const Platform::ScreenRect fitted = WindowPlace::fit(outer, Platform::workArea(window.getSystemHandle()));
    if (fitted.left != outer.left || fitted.top != outer.top)
        window.setPosition(sf::Vector2i(fitted.left, fitted.top));
}

/// The OpenGL renderer's name, read from a context of its own: the window's
/// settings depend on it, so it is known before the window is made.
std::string rendererName()
{
    const sf::Context probe;
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

/// The offscreen picture a CPU rasteriser draws at 640 x 400 and enlarges,
/// or none (a GPU draws straight into the window at its size).
std::unique_ptr<PictureEnlarger> enlargerFor(bool software)
{
    if (!software)
        return nullptr;
    auto enlarger = std::make_unique<PictureEnlarger>();
    if (enlarger->create(Game::PictureSamples))
        return enlarger;
    std::cerr << "velmora: no offscreen picture could be made; drawing into the window at its size\n";
    return nullptr;
}

} // namespace

bool Game::wantsDoubleSize(const std::string& commandLine)
{
    return commandLine == CommandLine::DoubleWord;
}

bool Game::isSoftwareRasteriser(const std::string& renderer)
{
    std::string name = renderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "swrast", "software rasterizer", "gdi generic"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}

sf::ContextSettings Game::windowSettings(bool softwareRasteriser)
{
    return sf::ContextSettings(0, 0, softwareRasteriser ? 0 : PictureSamples, 1, 1, sf::ContextSettings::Default,
                               false);
}

int Game::run(const std::string& commandLine)
{
    m_command = ReplayCommand::read(commandLine, std::cerr);
    m_command.rest = CommandLine::read(m_command.rest, std::cerr);
    if (!m_command.replayPath.empty())
    {
        std::string problem;
        std::optional<ReplayFile> replay = ReplayFile::read(m_command.replayPath, problem);
        if (replay)
            problem = replay->mismatch(ReplayRecorder::thisGame());
        if (!problem.empty())
        {
            std::cerr << "replay " << m_command.replayPath << ": " << problem << "\n";
            return ReplayPlayer::Damaged;
        }
        m_player = std::make_unique<ReplayPlayer>(std::move(*replay));
        if (m_command.check)
            return checkReplay();
    }
    PlayerChoices choices(Platform::settingsFolder());
    RunAudio audio(std::cerr);
    if (const char* path = std::getenv("VELMORA_SOUND_LOG"))
        audio.effects.openLog(path);
    // The remembered levels from the title's first note on.
    audio.hear({}, choices.settings.audio, false, m_clock.getElapsedTime());
    audio.playTrack(Res::TitleTheme);

    // The graphics library would abort or crash without a display or OpenGL,
    // leaving the music files behind and the player without a word.
    std::string problem;
    const Platform::GraphicsSupport support = Platform::checkGraphics(problem);
    if (support == Platform::GraphicsSupport::NoDisplay)
        throw std::runtime_error(problem);
    if (support == Platform::GraphicsSupport::NoOpenGL)
    {
        audio.release(m_clock.getElapsedTime());
        reportFatalError(problem);
        return -1;
    }

    // A GPU fills the row quads' overdraw for almost nothing; a CPU
    // rasteriser spends most of the picture on it, more with every pixel.
    const bool software = isSoftwareRasteriser(rendererName());
    std::unique_ptr<Qorv::HookedRenderWindow> window = openWindow(m_command.rest, software);
    // The rasteriser's workers start with the first OpenGL context.
    if (software)
        (void)Platform::spreadRasteriserThreads();
    if (choices.settings.fullScreen)
        PlayerChoices::toggleFullScreen(*window, choices.place);
    m_clock.restart();
    StepLog log(std::cerr);
    const bool shaders = sf::Shader::isAvailable();
    if (shaders)
        play(*window, audio, choices, log, software);
    window.reset();
    audio.release(m_clock.getElapsedTime());
    // Said once the window is gone and no music file is left.
    if (!shaders)
        reportFatalError(kNoShaderSupport);
    if (shaders && m_player)
        return m_player->report(m_command.replayPath, std::cout);
    return shaders ? 0 : -1;
}

/// Plays the replay without a window (the graphics only compile the shaders)
/// and says how it went.
int Game::checkReplay()
{
    std::string problem;
    if (Platform::checkGraphics(problem) != Platform::GraphicsSupport::Ready)
    {
        std::cerr << "replay " << m_command.replayPath << ": cannot be checked: " << problem << "\n";
        return 1;
    }
    RunAssets assets;
    m_player->playHeadless(assets);
    return m_player->report(m_command.replayPath, std::cout);
}

/// The window as the game opens it: its icon, its size for the command line,
/// centred and then moved onto the work area.
std::unique_ptr<Qorv::HookedRenderWindow> Game::openWindow(const std::string& commandLine, bool software) const
{
    const sf::Vector2u small(DrawingSpace::Width, DrawingSpace::Height);
    const sf::Vector2u doubled(2 * DrawingSpace::Width, 2 * DrawingSpace::Height);
    const sf::Vector2u size = wantsDoubleSize(commandLine) ? doubled : small;
    auto window = std::make_unique<Qorv::HookedRenderWindow>(
        sf::VideoMode(small.x, small.y, 32), sf::String("Velmora", std::locale()),
        sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close, windowSettings(software));
    setWindowIcon(*window);
    window->setSize(size);
    // Where the double-size window would be centred, whichever size it has.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2i position(static_cast<int>(desktop.width / 2 - doubled.x / 2),
                                static_cast<int>(desktop.height / 2 - doubled.y / 2));
    window->setPosition(position);
    keepOnWorkArea(*window, position, size);
    // The step clock paces the game; the library's own frame limit would only
    // sleep on top of it and never catch up.
    window->setVerticalSyncEnabled(true);
    // A held full-screen key switches once.
    window->setKeyRepeatEnabled(false);
    return window;
}

/// The run in the window: the title once, then one attempt after another
/// until the window closes, each with its music.
void Game::play(Qorv::HookedRenderWindow& window, RunAudio& audio, PlayerChoices& choices, StepLog& log, bool software)
{
    RunAssets assets;
    window.resolutionShader = &assets.shaders.terrain;
    InputState input(&window, InputState::firstConnectedJoystick(), InputDevices::system(), &choices.settings.controls);
    const Submission submission = software ? Submission::OcclusionCulled : Submission::Exact;
    // On the CPU the picture costs by its pixels: it is drawn at 640 x 400 and enlarged.
    Presenter presenter(window, enlargerFor(software), assets.shaders.enlarge, m_clock);
    RunContext run{window, m_clock, input, choices, audio, assets, presenter, log};

    const int refreshHz = Platform::refreshRate(window.getSystemHandle());
    // A replay starts straight away; a game is recorded from its first attempt on.
    // Left alone, the title gives way to the game playing itself, and comes back.
    while (!m_player && TitleScreen::show(run, titleSeconds) == TitleScreen::Outcome::Idle)
        AttractMode::play(run, submission, software, refreshHz);
    audio.stopTrack(Res::TitleTheme);
    if (window.isOpen())
        audio.hear({heroSound(Sfx::TitleLeft)}, choices.settings.audio, false, m_clock.getElapsedTime());
    AttemptLoop attempts(run, submission, pilot, software, refreshHz);
    std::unique_ptr<ReplayRecorder> recorder;
    if (!m_player && window.isOpen())
        recorder = std::make_unique<ReplayRecorder>(
            std::vector<std::string>{ReplayRecorder::nextRunFile(Platform::stateFolder(), std::cerr),
                                     m_command.recordPath},
            std::cerr);
    attempts.recorder = recorder.get();
    attempts.player = m_player.get();
    while (window.isOpen() && (!m_player || m_player->goesOn()))
    {
        audio.playTrack(Res::AttemptTheme);
        attempts.play(++attemptCount);
        audio.stopTrack(Res::AttemptTheme);
    }
    window.resolutionShader = nullptr;
}
