// The software rasteriser's picture: drawn at 640 x 400, enlarged to the
// window's picture area; and the window's OpenGL settings on either path.
#include "PlainEnlargement.h"
#include "TestGame.h"
#include "app/Game.h"
#include "app/HookedRenderWindow.h"
#include "app/PictureEnlarger.h"
#include "world/DrawingSpace.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <string>

namespace
{

/// The window `windowSize` showing the plain enlargement of `picture` over
/// `area`, black elsewhere.
sf::Image referenceEnlargement(const sf::Image& picture, sf::Vector2u windowSize, sf::IntRect area)
{
    const sf::Image enlarged = PlainEnlargement::enlarge(
        picture, sf::Vector2u(static_cast<unsigned>(area.width), static_cast<unsigned>(area.height)));
    sf::Image out;
    out.create(windowSize.x, windowSize.y, sf::Color::Black);
    out.copy(enlarged, static_cast<unsigned>(area.left), static_cast<unsigned>(area.top));
    return out;
}

TEST(PictureEnlarger, EnlargesThePictureToTheWindowsPictureArea)
{
    const struct
    {
        const char* name;
        sf::Vector2u window;
        bool keepShape;
        int tolerance; ///< levels per channel
    } cases[] = {
        {"640 x 400 window: the picture itself", {640, 400}, false, 0},
        {"full screen on 640 x 480: the picture itself between bars", {640, 480}, true, 0},
        {"double: each pixel doubled", {1280, 800}, false, 0},
        {"1920 x 1080 stretched: the picture over all of it", {1920, 1080}, false, 1},
        {"full screen on 1920 x 1080 next: 2.7 times between bars, black where the last picture was", {1920, 1080},
         true, 1},
        {"full screen on 1280 x 1024: 2 times between bars", {1280, 1024}, true, 0},
        {"a window stretched by hand", {1000, 700}, false, 1},
    };
    TestGame& game = TestGame::shared();
    PictureEnlarger enlarger;
    ASSERT_TRUE(enlarger.create(Game::PictureSamples));
    auto attempt = game.startAttempt(2, Submission::OcclusionCulled);
    attempt->hero->realm = Chaos;
    for (long frame = 1; frame <= 20; ++frame)
        attempt->runFrame(0, sf::milliseconds(16 * frame));
    attempt->draw(enlarger.begin());
    enlarger.picture.display();
    const sf::Image picture = enlarger.picture.getTexture().copyToImage();

    const sf::Vector2f size(static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height));
    // On the CPU where OpenGL can blit, as the game does; through the program
    // as the game falls back to.
    for (const bool throughProgram : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (throughProgram ? ", through the program" : ""));
            // The window as the game has it: no samples, its view the picture's,
            // over the part of the window the picture is shown in.
            sf::RenderTexture window;
            ASSERT_TRUE(window.create(c.window.x, c.window.y));
            sf::View view(sf::FloatRect(sf::Vector2f(0.f, 0.f), size));
            view.setViewport(Qorv::HookedRenderWindow::shapedViewport(c.window, size, c.keepShape));
            window.setView(view);
            window.clear(sf::Color::Black);
            if (throughProgram)
                enlarger.presentThroughProgram(window, game.shaders.enlarge);
            else
                enlarger.present(window, game.shaders.enlarge);
            window.display();
            const sf::Image shown = window.getTexture().copyToImage();
            const sf::Image expected = referenceEnlargement(picture, c.window, window.getViewport(view));
            EXPECT_LE(PlainEnlargement::largestDifference(shown, expected), c.tolerance);
            if (!throughProgram)
                TestGame::keepShot(window, "enlarged-" + std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
        }
}

TEST(PictureEnlarger, ShowsThePictureInTheGamesOwnWindow)
{
    // The window's framebuffer is not an object of the library's as a render
    // texture's is, and it lies top row first: at its own size the picture is
    // resolved straight into it, enlarged it is copied in turned over.
    const struct
    {
        const char* name;
        sf::Vector2u window;
        int tolerance; ///< levels per channel
    } cases[] = {
        {"640 x 400: the picture itself", {640, 400}, 0},
        {"double: each pixel doubled", {1280, 800}, 0},
        {"stretched by hand", {1000, 700}, 1},
    };
    TestGame& game = TestGame::shared();
    PictureEnlarger enlarger;
    ASSERT_TRUE(enlarger.create(Game::PictureSamples));
    auto attempt = game.startAttempt(2, Submission::OcclusionCulled);
    for (long frame = 1; frame <= 20; ++frame)
        attempt->runFrame(0, sf::milliseconds(16 * frame));
    attempt->draw(enlarger.begin());
    enlarger.picture.display();
    const sf::Image picture = enlarger.picture.getTexture().copyToImage();
    const sf::Vector2f size(static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        sf::RenderWindow window(sf::VideoMode(c.window.x, c.window.y, 32), "Velmora", sf::Style::Titlebar,
                                Game::windowSettings(true));
        sf::View view(sf::FloatRect(sf::Vector2f(0.f, 0.f), size));
        window.setView(view);
        window.clear(sf::Color::Magenta);
        enlarger.present(window, game.shaders.enlarge);
        sf::Texture shown;
        ASSERT_TRUE(shown.create(c.window.x, c.window.y));
        shown.update(window);
        const sf::Image expected =
            referenceEnlargement(picture, c.window, sf::IntRect(0, 0, static_cast<int>(c.window.x), static_cast<int>(c.window.y)));
        EXPECT_LE(PlainEnlargement::largestDifference(shown.copyToImage(), expected), c.tolerance);
    }
}

TEST(PictureEnlarger, EachPictureCoversTheLastWhole)
{
    // The picture is not cleared between frames: what the last frame left
    // must not show through the world anywhere, on either way of drawing the
    // rows. (The overlay goes over the world and is left out here.)
    TestGame& game = TestGame::shared();
    PictureEnlarger enlarger;
    ASSERT_TRUE(enlarger.create(Game::PictureSamples));
    for (const Submission submission : {Submission::OcclusionCulled, Submission::Exact})
        for (const int realm : {Darkness, Chaos, Shadow})
        {
            SCOPED_TRACE(realm);
            auto attempt = game.startAttempt(2, submission);
            attempt->hero->realm = realm;
            for (long frame = 1; frame <= 20; ++frame)
                attempt->runFrame(0, sf::milliseconds(16 * frame));
            const World& world = *attempt->world;
            sf::Image shown[2];
            const sf::Color left[2] = {sf::Color::Magenta, sf::Color::Green};
            for (int k = 0; k < 2; ++k)
            {
                enlarger.picture.clear(left[k]);
                sf::RenderTarget& canvas = enlarger.begin();
                attempt->view.render(world, canvas, game.shaders.terrain, game.shaders.sky, submission);
                enlarger.picture.display();
                shown[k] = enlarger.picture.getTexture().copyToImage();
            }
            EXPECT_EQ(PlainEnlargement::largestDifference(shown[0], shown[1]), 0);
        }
}

TEST(PictureEnlarger, WindowHasSamplesOnlyWhereAGpuDraws)
{
    for (const bool software : {false, true})
    {
        const sf::ContextSettings settings = Game::windowSettings(software);
        EXPECT_EQ(settings.depthBits, 0u);
        EXPECT_EQ(settings.stencilBits, 0u);
        EXPECT_EQ(settings.antialiasingLevel, software ? 0u : 8u) << software;
        EXPECT_EQ(settings.majorVersion, 1u);
        EXPECT_EQ(settings.minorVersion, 1u);
        EXPECT_EQ(settings.attributeFlags, static_cast<sf::Uint32>(sf::ContextSettings::Default));
        EXPECT_FALSE(settings.sRgbCapable);
    }
}

} // namespace
