// Where the window goes on the desktop, and how the picture fills a window of
// any size: pure arithmetic, no window needed.
#include "app/HookedRenderWindow.h"
#include "app/WindowPlace.h"
#include "world/DrawingSpace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Platform::ScreenRect;

TEST(ScreenTest, WindowMovesTheLeastDistanceOntoTheWorkArea)
{
    struct Case
    {
        std::string name;
        ScreenRect outer;    ///< window with frame, as placed at start-up
        ScreenRect area;     ///< work area
        int left, top;       ///< expected place
    };
    const ScreenRect fullHd{0, 0, 1920, 1080};
    const ScreenRect laptop{0, 0, 1366, 768};
    const ScreenRect laptopPanel{0, 0, 1366, 728}; // task bar of 40 at the bottom
    const std::vector<Case> cases = {
        {"fits: left alone", {320, 140, 642, 431}, fullHd, 320, 140},
        {"1366 x 768: title bar above the top", {43, -16, 642, 431}, laptop, 43, 0},
        {"runs past the bottom", {43, 400, 642, 431}, laptopPanel, 43, 297},
        {"past the left and the right edge of its own", {-30, 10, 642, 431}, laptop, 0, 10},
        {"past the right edge", {1000, 10, 642, 431}, laptop, 724, 10},
        {"too tall: centred up and down only", {43, -16, 1282, 831}, laptopPanel, 43, -51},
        {"too wide and too tall: centred", {-200, -16, 1402, 831}, laptop, -18, -31},
        {"work area not at the origin", {0, 0, 642, 431}, {1920, 30, 1280, 994}, 1920, 30},
    };
    for (const Case& c : cases)
    {
        const ScreenRect fitted = WindowPlace::fit(c.outer, c.area);
        EXPECT_EQ(fitted.left, c.left) << c.name;
        EXPECT_EQ(fitted.top, c.top) << c.name;
        EXPECT_EQ(fitted.width, c.outer.width) << c.name;
        EXPECT_EQ(fitted.height, c.outer.height) << c.name;
    }
}

TEST(ScreenTest, FullScreenPictureKeepsItsShapeInWholePixels)
{
    struct Case
    {
        unsigned width, height;           ///< window
        int left, top, right, bottom;     ///< picture in window pixels
    };
    const sf::Vector2f picture(static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height));
    for (const Case c : {Case{1920, 1080, 96, 0, 1824, 1080}, Case{1280, 1024, 0, 112, 1280, 912},
                         Case{1440, 900, 0, 0, 1440, 900}, Case{1366, 768, 69, 0, 1297, 768},
                         Case{3840, 2160, 192, 0, 3648, 2160}})
    {
        const sf::FloatRect v = Qorv::HookedRenderWindow::shapedViewport({c.width, c.height}, picture, true);
        // As SFML turns the viewport into pixels.
        const int left = static_cast<int>(0.5f + c.width * v.left);
        const int top = static_cast<int>(0.5f + c.height * v.top);
        const int width = static_cast<int>(0.5f + c.width * v.width);
        const int height = static_cast<int>(0.5f + c.height * v.height);
        EXPECT_EQ(left, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(top, c.top) << c.width << "x" << c.height;
        EXPECT_EQ(left + width, c.right) << c.width << "x" << c.height;
        EXPECT_EQ(top + height, c.bottom) << c.width << "x" << c.height;
    }
    // In a window the picture stretches over the whole window, as it always has.
    const sf::FloatRect whole = Qorv::HookedRenderWindow::shapedViewport({1000, 400}, picture, false);
    EXPECT_EQ(whole, sf::FloatRect(0.f, 0.f, 1.f, 1.f));
}

} // namespace
