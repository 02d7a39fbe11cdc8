#include "app/Game.h"

#include "app/Attempt.h"
#include "app/FatalError.h"
#include "app/HookedRenderWindow.h"
#include "app/InputState.h"
#include "app/PausePanel.h"
#include "app/PictureEnlarger.h"
#include "app/RunAssets.h"
#include "app/StepClock.h"
#include "app/StepLog.h"
#include "app/WindowPlace.h"
#include "assets/MusicLibrary.h"
#include "assets/ResourceCache.h"
#include "assets/SoundMixer.h"
#include "platform/GraphicsCheck.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/WindowIcon.h"
#include "resources/ResourceIds.h"
#include "world/DrawingSpace.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Context.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <locale>
#include <memory>
#include <stdexcept>

namespace
{

const int TitleTrack = Res::TitleTheme;
const int AttemptTrack = Res::AttemptTheme;
/// The music's share of its volume while the game is paused.
constexpr float PausedMusicShare = 0.3f;

/// Starts track `id`, unless no sound device opened: a track that cannot be
/// heard would only keep reporting its failures from its own thread.
void playTrack(MusicLibrary& music, int id, const SoundMixer& effects)
{
    if (!effects.deviceOpen)
        return;
    const auto found = music.tracks.find(id);
    if (found != music.tracks.end())
        found->second.play();
}

void stopTrack(MusicLibrary& music, int id)
{
    const auto found = music.tracks.find(id);
    if (found != music.tracks.end())
        found->second.stop();
}

/// Gives the window the game's icon; a picture that fails to decode leaves the
/// window without one, which costs nothing but looks.
void setWindowIcon(sf::Window& window)
{
    const Platform::EmbeddedBytes png = Platform::windowIconPng();
    sf::Image icon;
    if (icon.loadFromMemory(png.data, png.size))
        window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

/// Sleeps until the next step falls due, then takes the steps due (at least one).
int awaitSteps(StepClock& steps, const sf::Clock& clock)
{
    int due = steps.take(clock.getElapsedTime());
    while (due == 0)
    {
        sf::sleep(steps.nextDue() - clock.getElapsedTime());
        due = steps.take(clock.getElapsedTime());
    }
    return due;
}

/// Switches between the window and full screen on the window's display: the
/// picture keeps its shape there, and the pointer hides.
void toggleFullScreen(Qorv::HookedRenderWindow& window, Game::WindowedPlace& place)
{
    if (!window.isOpen())
        return;
    place.fullScreen = !place.fullScreen;
    if (place.fullScreen)
    {
        place.position = window.getPosition();
        place.size = window.getSize();
        window.keepShape = true;
        window.applyShape();
        Platform::setFullScreen(window.getSystemHandle(), true);
        window.setMouseCursorVisible(false);
    }
    else
    {
        Platform::setFullScreen(window.getSystemHandle(), false);
        window.keepShape = false;
        window.setSize(place.size);
        window.setPosition(place.position);
        window.setMouseCursorVisible(true);
    }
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

} // namespace

bool Game::wantsDoubleSize(const std::string& commandLine)
{
    return commandLine == "double";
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
    m_settingsFile = SettingsFile(Platform::settingsFolder());
    settings = m_settingsFile.load(std::cerr);
    // Before the music: the first sound object opens the audio device, and the
    // mixer is the one to say when there is none.
    SoundMixer effects(std::cerr);
    if (const char* path = std::getenv("VELMORA_SOUND_LOG"))
        if (!effects.openLog(path))
            std::cerr << "Velmora: cannot write the sound log " << path << "; the game goes on without it\n";
    MusicLibrary music;
    m_effects = &effects;
    m_music = &music;
    music.loadTrack(TitleTrack);
    music.loadTrack(AttemptTrack);
    // The remembered levels from the title's first note on.
    hear({}, false);
    playTrack(music, TitleTrack, effects);

    // The graphics library would abort or crash without a display or OpenGL,
    // leaving the music files behind and the player without a word.
    std::string problem;
    const Platform::GraphicsSupport support = Platform::checkGraphics(problem);
    if (support == Platform::GraphicsSupport::NoDisplay)
        throw std::runtime_error(problem);
    if (support == Platform::GraphicsSupport::NoOpenGL)
    {
        m_effects = nullptr;
        m_music = nullptr;
        music.releaseAll();
        reportFatalError(problem);
        return -1;
    }

    // A GPU fills the row quads' overdraw for almost nothing; a CPU
    // rasteriser spends most of the picture on it, more with every pixel.
    const bool software = isSoftwareRasteriser(rendererName());
    std::unique_ptr<Qorv::HookedRenderWindow> window = openWindow(commandLine, software);
    m_place = WindowedPlace();
    if (settings.fullScreen)
        toggleFullScreen(*window, m_place);
    m_clock.restart();
    StepLog log;
    const bool shaders = sf::Shader::isAvailable();
    if (shaders)
        play(*window, music, log, software);
    window.reset();
    effects.stopAll(m_clock.getElapsedTime());
    m_effects = nullptr;
    m_music = nullptr;
    music.releaseAll();
    // Said once the window is gone and no music file is left.
    if (!shaders)
        reportFatalError(kNoShaderSupport);
    return shaders ? 0 : -1;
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
void Game::play(Qorv::HookedRenderWindow& window, MusicLibrary& music, StepLog& log, bool software)
{
    RunAssets run;
    window.resolutionShader = &run.shaders.terrain;
    InputState input(&window, InputState::firstConnectedJoystick());
    const Submission submission = software ? Submission::OcclusionCulled : Submission::Exact;
    // On the CPU the picture costs by its pixels: it is drawn at 640 x 400 and enlarged.
    std::unique_ptr<PictureEnlarger> enlarger;
    if (software)
    {
        enlarger = std::make_unique<PictureEnlarger>();
        if (!enlarger->create(PictureSamples))
        {
            std::cerr << "velmora: no offscreen picture could be made; drawing into the window at its size\n";
            enlarger.reset();
        }
    }

    showTitle(window, run.resources);
    stopTrack(music, TitleTrack);
    if (window.isOpen())
        hear({heroSound(Sfx::TitleLeft)}, false);
    while (window.isOpen())
    {
        playTrack(music, AttemptTrack, *m_effects);
        playAttempt(run, submission, window, input, log, enlarger.get());
        stopTrack(music, AttemptTrack);
    }
    window.resolutionShader = nullptr;
}

/// Shows the title picture until a key or joystick button is released (or,
/// when titleSeconds is positive, until that time has passed), one picture per step.
void Game::showTitle(Qorv::HookedRenderWindow& window, ResourceCache& resources)
{
    sf::Clock shown;
    sf::Sprite title;
    title.setTexture(resources.getTexture(Res::TitleScreen), false);
    title.setPosition(0.f, 0.f);
    StepClock steps(m_clock.getElapsedTime());
    bool pending = true;
    // Letting go of the keys that switched the screen doesn't also leave the title.
    bool toggleKeysDown = false;
    while (window.isOpen() && pending)
    {
        awaitSteps(steps, m_clock);
        sf::Event event;
        while (window.pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
                window.close();
            else if (event.type == sf::Event::KeyPressed && InputState::isMuteKey(event.key))
                toggleMute();
            else if (event.type == sf::Event::KeyReleased && InputState::isMuteKey(event.key))
                continue;
            else if (event.type == sf::Event::KeyPressed)
            {
                toggleKeysDown = InputState::isScreenToggle(event.key);
                if (toggleKeysDown)
                    switchScreen(window);
            }
            else if (event.type == sf::Event::KeyReleased && toggleKeysDown &&
                     (event.key.code == sf::Keyboard::F11 || event.key.code == sf::Keyboard::Return ||
                      event.key.code == sf::Keyboard::LAlt || event.key.code == sf::Keyboard::RAlt))
                continue;
            else if (event.type == sf::Event::KeyReleased || event.type == sf::Event::JoystickButtonReleased)
                pending = false;
        }
        if (titleSeconds > 0.f && shown.getElapsedTime().asSeconds() > titleSeconds)
            pending = false;
        hear({}, false);
        window.clear(sf::Color(0, 0, 0, 255));
        window.draw(title, sf::RenderStates::Default);
        window.display();
    }
    // The title shows once a run: its picture need not stay for the attempts.
    resources.forget(Res::TitleScreen);
}

/// One attempt, step by step, until its hero dies or the window closes.
void Game::playAttempt(RunAssets& run, Submission submission, Qorv::HookedRenderWindow& window, InputState& input,
                       StepLog& log, PictureEnlarger* enlarger)
{
    attemptCount += 1;
    const std::unique_ptr<Attempt> attempt = run.startAttempt(attemptCount, submission);
    // Step n of the attempt is stamped n/60 s: the game is the same
    // sequence of steps whatever the display and the drawing cost.
    StepClock steps(m_clock.getElapsedTime());
    bool dead = false;
    sf::Texture still;
    sf::IntRect picture; // the still's part of the window
    // The still is what the window shows, enlarged or not: read before it is shown.
    const auto show = [&](bool keepStill) {
        if (keepStill)
        {
            picture = window.getViewport(window.getView());
            if (still.getSize() != window.getSize())
                (void)still.create(window.getSize().x, window.getSize().y);
            still.update(window);
        }
        window.display();
    };
    // A CPU rasteriser fills the offscreen picture while this thread goes on:
    // the picture is enlarged into the window and shown only when the next
    // one's rows are gathered and its drawing is about to begin, or sooner
    // where the window must show it now.
    bool unshown = false;
    const auto showLast = [&](bool keepStill) {
        if (!unshown)
            return;
        unshown = false;
        if (window.keepShape)
            window.clear(sf::Color(0, 0, 0, 255));
        enlarger->present(window, run.shaders.enlarge);
        show(keepStill);
    };
    const std::function<void()> beforeDrawing = [&] { showLast(false); };
    while (window.isOpen() && !dead)
    {
        const int due = awaitSteps(steps, m_clock);
        for (int i = 1; i <= due && window.isOpen() && !dead; ++i)
        {
            input.update();
            if (input.screenToggle)
            {
                showLast(false);
                switchScreen(window);
            }
            if (input.muteToggle)
                toggleMute();
            // The step that asks for the pause still runs, and its picture is what stays.
            const bool pausing = input.pauseAsked();
            const SoundEvents keyed = attempt->control(pilot ? pilot(*attempt, input.actions) : input.actions);
            // What the keys did is heard before the picture is drawn, which a
            // CPU rasteriser takes longer than a step over.
            m_effects->listen(attempt->hero->position, attempt->hero->heading);
            hear(keyed, attempt->hud->open());
            const sf::Time now = StepClock::stepTime(steps.stepsRun - due + i);
            const SoundEvents stepped = attempt->advance(now);
            // Only the last step due is drawn.
            const bool draws = i == due || pausing;
            if (draws && enlarger)
            {
                attempt->draw(enlarger->begin(), beforeDrawing);
                enlarger->startFilling();
                unshown = true;
                if (pausing)
                    showLast(true);
            }
            else if (draws)
            {
                if (window.keepShape)
                    window.clear(sf::Color(0, 0, 0, 255));
                attempt->draw(window);
                show(pausing);
            }
            m_effects->listen(attempt->hero->position, attempt->hero->heading);
            hear(stepped, attempt->hud->open());
            dead = attempt->dead();
            if (pausing)
                steps.giveBack(due - i);
            log.step(steps, attemptCount, draws);
            if (pausing && !dead && window.isOpen())
            {
                pause(window, run, input, still, picture);
                steps.resume(m_clock.getElapsedTime());
                break;
            }
        }
    }
    if (window.isOpen())
        showLast(false);
    log.endAttempt(steps);
}

/// The still picture with the pause panel over it until P or the start button
/// is pressed again (or the window closes); the music plays on, quieter, and
/// the effects stop.
void Game::pause(Qorv::HookedRenderWindow& window, RunAssets& run, InputState& input, const sf::Texture& still,
                 sf::IntRect picture)
{
    PausePanel panel(input.actions);
    m_effects->stopAll(m_clock.getElapsedTime());
    hearPaused();
    sf::Sprite shown(still, picture);
    shown.setScale(static_cast<float>(DrawingSpace::Width) / static_cast<float>(picture.width),
                   static_cast<float>(DrawingSpace::Height) / static_cast<float>(picture.height));
    // The panel's own pace: nothing of the attempt runs here.
    StepClock frames(m_clock.getElapsedTime());
    while (window.isOpen())
    {
        awaitSteps(frames, m_clock);
        input.update();
        if (input.screenToggle)
            switchScreen(window);
        if (input.muteToggle)
            toggleMute();
        if (input.pauseToggle || !window.isOpen())
            break;
        if (panel.handle(input.actions, settings.audio))
            m_settingsFile.save(settings, std::cerr);
        hearPaused();
        window.clear(sf::Color(0, 0, 0, 255));
        window.draw(shown, sf::RenderStates::Default);
        panel.draw(window, run.resources, run.texts, settings.audio);
        window.display();
    }
}

/// Full screen or the window, remembered for the next start.
void Game::switchScreen(Qorv::HookedRenderWindow& window)
{
    if (!window.isOpen())
        return;
    toggleFullScreen(window, m_place);
    settings.fullScreen = m_place.fullScreen;
    m_settingsFile.save(settings, std::cerr);
}

/// M: all sound off or on again, remembered for the next start.
void Game::toggleMute()
{
    settings.audio.muted = !settings.audio.muted;
    m_settingsFile.save(settings, std::cerr);
}

/// The music at a share of the player's volume while paused.
void Game::hearPaused()
{
    AudioLevels paused = settings.audio;
    paused.musicVolume = static_cast<int>(std::lround(paused.musicVolume * PausedMusicShare));
    m_effects->apply(paused, *m_music, false, m_clock.getElapsedTime());
}

/// Plays what a step wants heard, at the player's levels.
void Game::hear(const SoundEvents& events, bool dialogueOpen)
{
    const sf::Time now = m_clock.getElapsedTime();
    m_effects->apply(settings.audio, *m_music, dialogueOpen, now);
    m_effects->play(events, now);
}
