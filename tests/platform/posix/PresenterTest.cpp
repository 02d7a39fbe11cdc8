// The enlarged picture shown in the game's window: put in as soon as it is
// filled, or when the next picture begins, the window shows the same, and a
// window changed in between has it put in anew.
#include "PlainEnlargement.h"
#include "TestGame.h"
#include "app/Game.h"
#include "app/HookedRenderWindow.h"
#include "app/PictureEnlarger.h"
#include "app/Presenter.h"
#include "world/DrawingSpace.h"

#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

// After the test library: X's macros (None, Bool) would rename its words.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <utility>

namespace
{

/// Waits, two seconds at most, until the X server's attributes of `window` are `wanted`.
template <typename Wanted>
bool waitForWindow(sf::Window& window, Wanted wanted)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XWindowAttributes attributes{};
    bool met = false;
    for (int tries = 0; tries < 200 && !met; ++tries)
    {
        met = XGetWindowAttributes(display, window.getSystemHandle(), &attributes) && wanted(attributes);
        if (!met)
            sf::sleep(sf::milliseconds(10));
    }
    XCloseDisplay(display);
    return met;
}

/// What the X server shows of `window` now, as a screenshot takes it.
sf::Image onScreen(sf::Window& window)
{
    const sf::Vector2u size = window.getSize();
    sf::Image image;
    image.create(size.x, size.y, sf::Color::Transparent);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return image;
    XImage* shot = XGetImage(display, window.getSystemHandle(), 0, 0, size.x, size.y, AllPlanes, ZPixmap);
    if (shot)
    {
        for (unsigned y = 0; y < size.y; ++y)
            for (unsigned x = 0; x < size.x; ++x)
            {
                const unsigned long pixel = XGetPixel(shot, static_cast<int>(x), static_cast<int>(y));
                image.setPixel(x, y, sf::Color((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff));
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

TEST(Presenter, ThePictureShownIsTheSameWhenPutInOnceFilled)
{
    const struct
    {
        const char* name;
        bool putInFilled;      ///< put in the window as soon as it is filled
        sf::Vector2u resizeTo; ///< the window's size changed after that, or {0, 0}
    } cases[] = {
        {"put in when shown", false, {0, 0}},
        {"put in once filled", true, {0, 0}},
        {"put in once filled, the window made double after", true, {1280, 800}},
    };
    TestGame& game = TestGame::shared();
    auto attempt = game.startAttempt(2, Submission::OcclusionCulled);
    attempt->hero->realm = Chaos;
    for (long frame = 1; frame <= 20; ++frame)
        attempt->runFrame(0, sf::milliseconds(16 * frame));
    const sf::Vector2f size(static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height));
    const sf::Clock clock;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Qorv::HookedRenderWindow window(sf::VideoMode(DrawingSpace::Width, DrawingSpace::Height, 32), "Velmora",
                                        sf::Style::Titlebar, Game::windowSettings(true));
        // Wholly on the screen, at its double size too: the server gives out no pixels off it.
        window.setPosition(sf::Vector2i(0, 0));
        // What is swapped into a window not yet shown is lost.
        ASSERT_TRUE(waitForWindow(window, [](const XWindowAttributes& a) { return a.map_state == IsViewable; }));
        window.setView(sf::View(sf::FloatRect(sf::Vector2f(0.f, 0.f), size)));
        window.clear(sf::Color::Magenta);
        auto enlarger = std::make_unique<PictureEnlarger>();
        ASSERT_TRUE(enlarger->create(Game::PictureSamples));
        PictureEnlarger& picture = *enlarger;
        Presenter presenter(window, std::move(enlarger), game.shaders.enlarge, clock);
        attempt->draw(presenter.canvas());
        presenter.drawn(false);
        if (c.putInFilled)
        {
            presenter.finishFilling();
            EXPECT_TRUE(presenter.putInIfFilled()) << "filled, and not put in";
        }
        if (c.resizeTo.x != 0)
        {
            // OpenGL takes the window's new size at a swap after the X server has made it.
            window.setSize(c.resizeTo);
            ASSERT_TRUE(waitForWindow(window, [&c](const XWindowAttributes& a) {
                return static_cast<unsigned>(a.width) == c.resizeTo.x && static_cast<unsigned>(a.height) == c.resizeTo.y;
            }));
            window.display();
        }
        presenter.showWaiting();
        picture.picture.display();
        const sf::Image expected = PlainEnlargement::enlarge(picture.picture.getTexture().copyToImage(), window.getSize());
        EXPECT_EQ(PlainEnlargement::largestDifference(onScreen(window), expected), 0);
    }
}

} // namespace
