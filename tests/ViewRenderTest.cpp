/*
 * Renders whole pictures off screen and tests single pixels, so that the shaders' work is covered
 * as well as the view's numbers. A test lays tiles or changes the hero and then calls shoot, which
 * places the world, renders it and returns a copy of the picture. Because shoot places first, a
 * heading set on the hero itself reaches the view.
 */
#include "TestGame.h"

#include "world/DrawingSpace.h"

#include <gtest/gtest.h>

namespace
{

/// Renders the view of an attempt into an off-screen picture.
class ViewRenderTest : public ::testing::Test
{
protected:
    ViewRenderTest() : attempt(game.startAttempt())
    {
        target.create(DrawingSpace::Width, DrawingSpace::Height);
        attempt->enemies->creatures.clear(); // no Beast in the way
        world().tiles.assign(World::GridCells, 0);
    }

    World& world() { return *attempt->world; }

    sf::Image shoot(const std::string& name)
    {
        world().place(sf::milliseconds(16));
        // Magenta is neither black nor dark red to the helpers below, so a spot that nothing
        // covers cannot pass for wall or floor.
        target.clear(sf::Color::Magenta);
        attempt->view.render(world(), target, game.shaders.terrain, game.shaders.sky, Submission::Exact);
        target.display();
        TestGame::keepShot(target, name);
        return target.getTexture().copyToImage();
    }

    TestGame game;
    std::unique_ptr<Attempt> attempt;
    sf::RenderTexture target;
};

bool isBlack(sf::Color c)
{
    return c.r == 0 && c.g == 0 && c.b == 0;
}

bool isDarkRed(sf::Color c)
{
    return c.r > 8 && c.r < 200 && c.g == 0 && c.b == 0;
}

TEST_F(ViewRenderTest, SunSitsWhereTheHeadingPutsIt)
{
    attempt->hero->heading = 1.57f; // "sunPos" (0.5, 0.8): 384 pixels above the bottom
    const sf::Image shot = shoot("sun");
    // Column 320 is 0.5 of the 640 across, and row 16 is the one 384 pixels above the bottom.
    const sf::Color centre = shot.getPixel(320, 16);
    EXPECT_GT(centre.r, 240);
    EXPECT_GT(centre.g, 240);
    EXPECT_GT(centre.b, 240);
    const sf::Color aside = shot.getPixel(200, 16);
    EXPECT_LT(aside.g, 40) << "away from the sun the sky is dark red";
}

TEST_F(ViewRenderTest, FloorIsDarkRedAndWallsAreBlack)
{
    // A wall of pillars across the way, 100 units ahead.
    for (int column = 0; column < 20; ++column)
        world().tiles[static_cast<std::size_t>(World::tileIndex(column * 32.f, 7900.f))] = 1;
    const sf::Image shot = shoot("wall");
    EXPECT_TRUE(isDarkRed(shot.getPixel(320, 390)));
    EXPECT_TRUE(isDarkRed(shot.getPixel(100, 300)));
    int black = 0;
    for (unsigned y = 100; y < 260; ++y)
        black += isBlack(shot.getPixel(200, y)) ? 1 : 0;
    EXPECT_GT(black, 20) << "the wall stands up from the floor";
}

TEST_F(ViewRenderTest, ShadowWallIsAlmostTransparentInShadow)
{
    for (int column = 0; column < 20; ++column)
        world().tiles[static_cast<std::size_t>(World::tileIndex(column * 32.f, 7900.f))] = 17;
    // Taken before the realm changes; the image is a copy, so the second shot leaves it as it is.
    const sf::Image dark = shoot("shadow-wall-darkness");
    attempt->hero->realm = Shadow;
    const sf::Image shadow = shoot("shadow-wall-shadow");
    int blackInDarkness = 0, blackInShadow = 0;
    for (unsigned y = 100; y < 260; ++y)
    {
        blackInDarkness += isBlack(dark.getPixel(200, y)) ? 1 : 0;
        blackInShadow += isBlack(shadow.getPixel(200, y)) ? 1 : 0;
    }
    EXPECT_GT(blackInDarkness, 20);
    // At alpha 16 of 255 the wall adds only about 6 percent of its black, so what lies behind
    // still shows and no pixel counts as black.
    EXPECT_EQ(blackInShadow, 0);
}

TEST_F(ViewRenderTest, LifeTriangleColours)
{
    attempt->hero->life[Darkness] = 1.0f;
    attempt->hero->life[Shadow] = 0.5f;
    attempt->hero->life[Chaos] = 0.0f;
    const sf::Image shot = shoot("life");
    // Both points lie in the full Darkness triangle; (345, 318) is just outside the half-size
    // Shadow one, whose corner is at (344.5, 318.5).
    EXPECT_EQ(shot.getPixel(342, 310), sf::Color::Green);
    EXPECT_EQ(shot.getPixel(345, 318), sf::Color::Green);
    EXPECT_EQ(shot.getPixel(339, 317), sf::Color::Blue);
    EXPECT_NE(shot.getPixel(337, 305), sf::Color::Red) << "an empty Chaos life draws nothing";
    attempt->hero->life[Chaos] = 1.0f;
    EXPECT_EQ(shoot("life-full").getPixel(337, 305), sf::Color::Red);
}

} // namespace
