#include "app/Game.h"

#include "app/Attempt.h"
#include "app/GameShaders.h"
#include "app/HookedRenderWindow.h"
#include "app/InputState.h"
#include "assets/MusicLibrary.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"
#include "platform/GraphicsCheck.h"
#include "platform/WindowIcon.h"
#include "resources/ResourceIds.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <locale>
#include <memory>
#include <stdexcept>

namespace
{

const int TitleTrack = Res::TitleTheme;
const int AttemptTrack = Res::AttemptTheme;

void playTrack(MusicLibrary& music, int id)
{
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

/// Shows the title picture until a key or joystick button is released (or,
/// when titleSeconds is positive, until that time has passed).
void showTitle(sf::RenderWindow& window, ResourceCache& resources, float titleSeconds)
{
    sf::Clock shown;
    sf::Sprite title;
    title.setTexture(resources.getTexture(Res::TitleScreen), false);
    title.setPosition(0.f, 0.f);
    bool pending = true;
    while (window.isOpen() && pending)
    {
        sf::Event event;
        while (window.pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
                window.close();
            else if (event.type == sf::Event::KeyReleased || event.type == sf::Event::JoystickButtonReleased)
                pending = false;
        }
        if (titleSeconds > 0.f && shown.getElapsedTime().asSeconds() > titleSeconds)
            pending = false;
        window.clear(sf::Color(0, 0, 0, 255));
        window.draw(title, sf::RenderStates::Default);
        window.display();
    }
}

/// The OpenGL renderer's name, read from the window's context.
std::string rendererName(sf::RenderWindow& window)
{
    (void)window.setActive(true);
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

int Game::run(const std::string& commandLine)
{
    auto music = std::make_unique<MusicLibrary>();
    music->loadTrack(TitleTrack);
    music->loadTrack(AttemptTrack);
    playTrack(*music, TitleTrack);

    // The graphics library would abort or crash without a display or OpenGL,
    // leaving the music files behind and the player without a word.
    std::string problem;
    const Platform::GraphicsSupport support = Platform::checkGraphics(problem);
    if (support == Platform::GraphicsSupport::NoDisplay)
        throw std::runtime_error(problem);
    if (support == Platform::GraphicsSupport::NoOpenGL)
    {
        std::cerr << "Velmora: " << problem << std::endl;
        music->releaseAll();
        return -1;
    }

    const sf::Vector2u size = wantsDoubleSize(commandLine) ? sf::Vector2u(1280, 800) : sf::Vector2u(640, 400);
    auto window = std::make_unique<Qorv::HookedRenderWindow>(
        sf::VideoMode(640, 400, 32), sf::String("Velmora", std::locale()),
        sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close,
        sf::ContextSettings(0, 0, 8, 1, 1, sf::ContextSettings::Default, false));
    setWindowIcon(*window);
    window->setSize(size);
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    window->setPosition(sf::Vector2i(static_cast<int>(desktop.width / 2 - 640), static_cast<int>(desktop.height / 2 - 400)));
    window->setVerticalSyncEnabled(true);
    window->setFramerateLimit(60);

    int exitCode = -1;
    if (sf::Shader::isAvailable())
    {
        auto texts = std::make_unique<TextCache>();
        auto shaders = std::make_unique<GameShaders>(*texts);
        window->resolutionShader = &shaders->terrain;
        InputState input(window.get(), InputState::firstConnectedJoystick());
        auto resources = std::make_unique<ResourceCache>();
        // A GPU fills the row quads' overdraw for almost nothing; a CPU
        // rasteriser spends most of the frame on it.
        const Submission submission = isSoftwareRasteriser(rendererName(*window)) ? Submission::OcclusionCulled : Submission::Exact;

        bool titlePending = true;
        while (window->isOpen())
        {
            bool dead = false;
            if (titlePending)
            {
                showTitle(*window, *resources, titleSeconds);
                titlePending = false;
            }
            stopTrack(*music, TitleTrack);
            while (window->isOpen())
            {
                playTrack(*music, AttemptTrack);
                attemptCount += 1;
                sf::Clock clock;
                Attempt attempt(*resources, *texts, shaders->terrain, shaders->sky, attemptCount, submission);
                while (window->isOpen() && !dead)
                {
                    input.update();
                    attempt.control(pilot ? pilot(attempt, input.actions) : input.actions);
                    const sf::Time now = clock.getElapsedTime();
                    attempt.advance(now, window.get());
                    window->display();
                    dead = attempt.dead();
                }
                if (dead)
                    break;
            }
            stopTrack(*music, AttemptTrack);
        }
        exitCode = 0;
        window->resolutionShader = nullptr;
        resources.reset();
        shaders.reset();
        texts.reset();
    }
    else
    {
        std::cerr << "Velmora: this OpenGL driver offers no shader support (GLSL), which Velmora needs to draw. "
                     "Update or change the graphics driver."
                  << std::endl;
    }
    window.reset();
    music->releaseAll();
    return exitCode;
}
