// The software rasteriser's picture: drawn at 640 x 400, enlarged to the
// window's picture area; and the window's OpenGL settings on either path.
#include "TestGame.h"
#include "app/Game.h"
#include "app/HookedRenderWindow.h"
#include "app/PictureEnlarger.h"
#include "world/DrawingSpace.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

/// The enlargement worked out pixel by pixel: each window pixel's centre
/// mapped into the picture, moved to the middle of its picture pixel unless
/// it lies in the block's last window pixel, and read with linear filtering
/// (the edge pixels repeated beyond the picture). Where the scale is whole,
/// every read falls on a pixel's middle: plain doubling, tripling...
sf::Image referenceEnlargement(const sf::Image& picture, sf::Vector2u windowSize, sf::IntRect area)
{
    const sf::Vector2u size = picture.getSize();
    const sf::Vector2f prescale = PictureEnlarger::prescale(
        sf::Vector2f(static_cast<float>(area.width) / size.x, static_cast<float>(area.height) / size.y));
    // The place to read along one axis for window pixel `p`.
    const auto place = [](int p, int start, int length, unsigned source, float block) {
        const double texel = (p - start + 0.5) * source / length;
        const double offset = texel - std::floor(texel) - 0.5;
        const double edge = 0.5 - 0.5 / block;
        return std::floor(texel) + (offset - std::clamp(offset, -edge, edge)) * block + 0.5;
    };
    const auto at = [&](int x, int y) {
        return picture.getPixel(static_cast<unsigned>(std::clamp(x, 0, static_cast<int>(size.x) - 1)),
                                static_cast<unsigned>(std::clamp(y, 0, static_cast<int>(size.y) - 1)));
    };
    sf::Image out;
    out.create(windowSize.x, windowSize.y, sf::Color::Black);
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
        {
            const double u = place(x, area.left, area.width, size.x, prescale.x) - 0.5;
            const double v = place(y, area.top, area.height, size.y, prescale.y) - 0.5;
            const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
            const double a = u - i, b = v - j;
            const sf::Color c00 = at(i, j), c10 = at(i + 1, j), c01 = at(i, j + 1), c11 = at(i + 1, j + 1);
            const auto mix = [&](sf::Uint8 p00, sf::Uint8 p10, sf::Uint8 p01, sf::Uint8 p11) {
                const double top = p00 + a * (p10 - p00), bottom = p01 + a * (p11 - p01);
                return static_cast<sf::Uint8>(std::lround(top + b * (bottom - top)));
            };
            out.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                         sf::Color(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g),
                                   mix(c00.b, c10.b, c01.b, c11.b), 255));
        }
    return out;
}

/// The largest difference of one channel between two pictures of one size.
int largestDifference(const sf::Image& a, const sf::Image& b)
{
    int largest = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
        {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return largest;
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
        {"full screen on 1920 x 1080: 2.7 times between bars", {1920, 1080}, true, 1},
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
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The window as the game has it: no samples, its view the picture's,
        // over the part of the window the picture is shown in.
        sf::RenderTexture window;
        ASSERT_TRUE(window.create(c.window.x, c.window.y));
        sf::View view(sf::FloatRect(sf::Vector2f(0.f, 0.f), size));
        view.setViewport(Qorv::HookedRenderWindow::shapedViewport(c.window, size, c.keepShape));
        window.setView(view);
        window.clear(sf::Color::Black);
        enlarger.present(window, game.shaders.enlarge);
        window.display();
        const sf::Image shown = window.getTexture().copyToImage();
        const sf::Image expected = referenceEnlargement(picture, c.window, window.getViewport(view));
        EXPECT_LE(largestDifference(shown, expected), c.tolerance);
        TestGame::keepShot(window, "enlarged-" + std::to_string(c.window.x) + "x" + std::to_string(c.window.y));
    }
}

TEST(PictureEnlarger, ResolvesIntoTheGamesOwnWindow)
{
    // At its own size the picture goes straight into the window's framebuffer,
    // which is not an object of the library's as a render texture's is.
    TestGame& game = TestGame::shared();
    sf::RenderWindow window(sf::VideoMode(DrawingSpace::Width, DrawingSpace::Height, 32), "Velmora", sf::Style::Titlebar,
                            Game::windowSettings(true));
    PictureEnlarger enlarger;
    ASSERT_TRUE(enlarger.create(Game::PictureSamples));
    auto attempt = game.startAttempt(2, Submission::OcclusionCulled);
    for (long frame = 1; frame <= 20; ++frame)
        attempt->runFrame(0, sf::milliseconds(16 * frame));
    attempt->draw(enlarger.begin());
    window.clear(sf::Color::Magenta);
    enlarger.present(window, game.shaders.enlarge);
    sf::Texture shown;
    ASSERT_TRUE(shown.create(DrawingSpace::Width, DrawingSpace::Height));
    shown.update(window);
    enlarger.picture.display();
    EXPECT_EQ(largestDifference(shown.copyToImage(), enlarger.picture.getTexture().copyToImage()), 0);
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
            EXPECT_EQ(largestDifference(shown[0], shown[1]), 0);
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
