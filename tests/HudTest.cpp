/*
 * Steps the play overlay by hand and checks the numbers it keeps or the pixels it draws. The
 * fixture builds the overlay over a hero and an off-screen target, and frame() takes it through
 * one step: time first, then the slide, then the picture. Tests that do not depend on the slide
 * call update() and draw() directly. Where pixels are compared, display() is called on the target
 * before its texture is copied to an image. The last two tests look at how the frame picture is
 * cut into strips.
 */
#include "app/Hud.h"
#include "app/StepClock.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"
#include "hero/Hero.h"
#include "resources/ResourceIds.h"
#include "world/DrawingSpace.h"
#include "world/TileRules.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{

class HudTest : public ::testing::Test
{
protected:
    HudTest() : hero(std::make_shared<Qorv::Hero>(resources, 1.0f)), hud(resources, texts, hero)
    {
        target.create(DrawingSpace::Width, DrawingSpace::Height);
    }

    /// Step n of a steady 60 steps a second: update and slide, then draw.
    void frame(int n)
    {
        // Time comes before the slide, so a text whose time runs out in this step turns the box
        // around in the same step: frame 313 below ends at -5, where the other order would leave
        // it at 5.
        hud.update(StepClock::stepTime(n));
        hud.slideStep();
        hud.draw(target);
    }

    // Members are built in this order, whatever order the constructor lists: the hero needs the
    // resources, and the hud needs both caches and the hero. They are destroyed in reverse, so the
    // hud goes first.
    ResourceCache resources;
    TextCache texts;
    std::shared_ptr<Qorv::Hero> hero;
    Hud hud;
    sf::RenderTexture target;
};

TEST_F(HudTest, BoxSlidesInOverElevenFramesAndOutWhenTheTimeIsCounted)
{
    hud.setText("Come closer...", 5000);
    // The hidden box stands at -105 and moves 10 a step, so step 1 ends at -95 and step 10 at -5.
    for (int n = 1; n <= 10; ++n)
    {
        frame(n);
        EXPECT_EQ(hud.boxOffset, -105 + 10 * n);
    }
    frame(11);
    EXPECT_EQ(hud.boxOffset, 5);
    for (int n = 12; n <= 312; ++n)
        frame(n);
    EXPECT_EQ(hud.boxOffset, 5);
    // Each step takes off 16 whole milliseconds, so 312 of them use 4992 and leave 8. One more
    // step runs the text out.
    EXPECT_EQ(hud.timeLeftMs, 5000 - 312 * 16);
    frame(313); // 313 x 16 whole milliseconds reach 5000
    EXPECT_EQ(hud.boxOffset, -5);
    // Going out takes 11 steps too: -15 after step 314 and -105 after step 323. The steps up to
    // 330 show that the box stays there and that the time left stops at 0.
    for (int n = 314; n <= 330; ++n)
        frame(n);
    EXPECT_EQ(hud.boxOffset, -105);
    EXPECT_EQ(hud.timeLeftMs, 0);
}

TEST_F(HudTest, TheBoxSlidesAStepAStepWhateverIsDrawn)
{
    hud.setText("Come closer...", 5000);
    // Eleven steps are run for each rate: 1 draws after every step, 3 after steps 3, 6 and 9, and
    // 1000 not at all. The three rounds use 33 x 16 = 528 ms of the 5000, so the text still holds
    // the box in.
    for (const int drawnEvery : {1, 3, 1000})
    {
        hud.boxOffset = -105;
        for (int n = 1; n <= 11; ++n)
        {
            hud.update(StepClock::stepTime(n));
            hud.slideStep();
            if (n % drawnEvery == 0)
                hud.draw(target);
        }
        EXPECT_EQ(hud.boxOffset, 5) << "drawn every " << drawnEvery << " steps";
    }
}

TEST_F(HudTest, PinAndNonPositiveDisplayTimes)
{
    for (int time : {0, -20})
    {
        hud.setText("nothing", time);
        frame(1);
        EXPECT_EQ(hud.boxOffset, -105);
    }
    hud.togglePin();
    for (int n = 2; n <= 40; ++n)
        frame(n);
    EXPECT_EQ(hud.boxOffset, 5);
    hud.togglePin();
    frame(41);
    EXPECT_EQ(hud.boxOffset, -5);
    hud.setText("back", 1000); // reverses the slide from where it is
    // The box was on its way out at -5, so one step of 10 is enough to bring it back to 5; a
    // restart from -105 would give -95.
    frame(42);
    EXPECT_EQ(hud.boxOffset, 5);
    EXPECT_FALSE(hud.pinned);
}

TEST_F(HudTest, MinimapWindowFollowsTheHero)
{
    hud.update(sf::Time::Zero);
    EXPECT_EQ(hud.minimap.getTextureRect(), sf::IntRect(140, 384, 256, 256));
    hero->position = sf::Vector2f(1000.f, 7000.f);
    // The window's corner drops its fraction: 221.75 gives 221, where rounding would give 222.
    hud.update(sf::milliseconds(16));
    // 1000 x 3/32 + 128 = 221.75; 512 - 1000 x 3/32 - 128 = 290.25
    EXPECT_EQ(hud.minimap.getTextureRect(), sf::IntRect(221, 290, 256, 256));
    EXPECT_EQ(hud.minimap.getPosition(), sf::Vector2f(552.f, 0.f));
    EXPECT_EQ(hud.minimap.getColor().a, 128);
    EXPECT_EQ(hud.marker.getPosition(), sf::Vector2f(582.f, 28.f));
}

// A picture between two steps shows the minimap's window where it is drawn
// for, to the nearest texel, and nothing else of the overlay moves with it.
TEST_F(HudTest, TheMinimapIsDrawnAtTheWindowItIsGiven)
{
    const auto picture = [this](const std::function<void()>& draw) {
        target.clear(sf::Color::Black);
        draw();
        target.display();
        return target.getTexture().copyToImage();
    };
    hero->position = sf::Vector2f(1000.f, 7000.f);
    hud.update(sf::Time::Zero);
    const sf::Vector2i there = hud.mapCorner();
    const sf::Image standingThere = picture([this] { hud.draw(target); });
    hero->position = Qorv::Hero::StartPosition;
    hud.update(sf::milliseconds(16));
    ASSERT_NE(hud.mapCorner(), there);
    const sf::Image standingHere = picture([this] { hud.draw(target); });
    const sf::Image drawnThere = picture([&] {
        // Both offsets are under half a texel, so rounding gives `there` again. Cutting the
        // fraction off would not do for y: a corner at 290 becomes 289.6, which would be cut to
        // 289. The box offset is passed as it stands, so the minimap is what differs from the
        // plain draw.
        hud.draw(target, static_cast<float>(hud.boxOffset), sf::Vector2f(there) + sf::Vector2f(0.4f, -0.4f));
    });
    const std::size_t bytes = 4u * DrawingSpace::Width * DrawingSpace::Height;
    EXPECT_EQ(0, std::memcmp(drawnThere.getPixelsPtr(), standingThere.getPixelsPtr(), bytes));
    EXPECT_NE(0, std::memcmp(drawnThere.getPixelsPtr(), standingHere.getPixelsPtr(), bytes)) << "another window";
}

/// The brightest grey level of `shot` within `box`.
int brightest(const sf::Image& shot, const sf::IntRect& box)
{
    // The weights add up to 1000, so white gives 255 and full red 76. A box with no pixels gives
    // 0. getPixel does not check its coordinates, so the box must lie within the picture.
    int most = 0;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x)
        {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            most = std::max(most, (c.r * 299 + c.g * 587 + c.b * 114) / 1000);
        }
    return most;
}

TEST_F(HudTest, TheRealmsReadInWordsAndTheMuteShows)
{
    // Where the marks stand: the letters beside the triangle's corners, the name to its right, the mute mark low left.
    const sf::IntRect letterC(319, 291, 12, 16), letterD(349, 291, 12, 16), letterS(334, 324, 12, 16);
    const sf::IntRect name(364, 298, 70, 18), mute(54, 378, 90, 16);
    const auto shoot = [&]() {
        target.clear(sf::Color::Black);
        hud.draw(target);
        target.display();
        return target.getTexture().copyToImage();
    };
    struct Case
    {
        const char* what;
        int realm;
        int msSinceEntered; // -1: never entered this attempt
        bool muted;
        sf::IntRect bright, dim;
        bool nameShown;
    };
    const Case cases[] = {
        {"Darkness at the start", Darkness, -1, false, letterD, letterC, false},
        {"Shadow just entered", Shadow, 0, false, letterS, letterD, true},
        {"Chaos entered a moment ago", Chaos, OverlayMarks::RealmNameMs - 17, true, letterC, letterS, true},
        {"Chaos, its name gone", Chaos, OverlayMarks::RealmNameMs, true, letterC, letterD, false},
    };
    for (const Case& c : cases)
    {
        hero->realm = c.realm;
        hud.marks.nameLeftMs = 0;
        hud.update(sf::Time::Zero);
        // The name's time starts at announceRealm() and is then used up by one update of the
        // case's length. The letter needs no announcement: the first case expects it lit without
        // one.
        if (c.msSinceEntered >= 0)
        {
            hud.announceRealm(c.realm);
            hud.update(sf::milliseconds(c.msSinceEntered));
        }
        hud.muted = c.muted;
        const sf::Image shot = shoot();
        EXPECT_GE(brightest(shot, c.bright), 200) << c.what << ": the realm's own letter";
        EXPECT_LE(brightest(shot, c.dim), 160) << c.what << ": another realm's letter";
        EXPECT_EQ(brightest(shot, name) >= 200, c.nameShown) << c.what << ": the name";
        EXPECT_EQ(brightest(shot, mute) >= 200, c.muted) << c.what << ": the mute mark";
    }
}

TEST_F(HudTest, TextIsDrawnInsideTheBoxOnceItIsIn)
{
    hud.setText("Come closer...\nA second line of the story.", 5000);
    for (int n = 1; n <= 11; ++n)
    {
        target.clear(sf::Color::Black);
        frame(n);
    }
    target.display();
    const sf::Image shot = target.getTexture().copyToImage();
    const sf::IntRect box(70, 0, 500, 107);
    int inside = 0, outside = 0;
    for (unsigned y = 0; y < DrawingSpace::Height; ++y)
        for (unsigned x = 48; x < 592; ++x) // the frame's ornaments lie at the edges
        {
            const sf::Color c = shot.getPixel(x, y);
            // Strong red and green with little blue is taken as text. The box spans x 70 to 569
            // and y 0 to 106; such a pixel elsewhere in the scanned columns counts as outside.
            if (c.r > 200 && c.g > 200 && c.b < 90)
                (box.contains(static_cast<int>(x), static_cast<int>(y)) ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
}

TEST(HudFrame, OnlyTheStripsThatHoldAVisiblePixelAreKept)
{
    // Clear columns at the ends are cut off, and of the gaps inside, the widest one splits the
    // picture in two. In "x.xx...x" the gap of one column stays within the first strip and the gap
    // of three is dropped.
    const struct
    {
        const char* name;
        const char* columns; ///< one letter a column: x holds a visible pixel, . is clear
        std::vector<sf::IntRect> strips;
    } cases[] = {
        {"clear middle: both sides", "xx....xxx", {{0, 0, 2, 3}, {6, 0, 3, 3}}},
        {"no clear column: whole", "xxxx", {{0, 0, 4, 3}}},
        {"clear on the left", "..xx", {{2, 0, 2, 3}}},
        {"clear on the right", "xx..", {{0, 0, 2, 3}}},
        {"the widest gap is left out", "x.xx...x", {{0, 0, 4, 3}, {7, 0, 1, 3}}},
        {"all clear: nothing", "...", {}},
    };
    for (const auto& c : cases)
    {
        const unsigned width = static_cast<unsigned>(std::string(c.columns).size());
        sf::Image picture;
        picture.create(width, 3, sf::Color::Transparent);
        // The visible pixel goes to row 0, 1 or 2 in turn, and its alpha is 1 of 255: a search
        // that looked at one row or wanted solid pixels would miss columns.
        for (unsigned x = 0; x < width; ++x)
            if (c.columns[x] == 'x')
                picture.setPixel(x, x % 3, sf::Color(200, 10, 10, 1)); // one barely visible pixel
        EXPECT_EQ(Hud::visibleStrips(picture), c.strips) << c.name;
    }
}

TEST(HudFrame, StripsDrawTheSamePixelsAsTheWholeFrame)
{
    ResourceCache resources;
    TextCache texts;
    Hud hud(resources, texts, std::make_shared<Qorv::Hero>(resources, 1.0f));
    // Over a picture with something in every pixel, with the samples the game
    // draws with, at the picture's size and enlarged as a GPU draws it into a
    // larger window, where smooth sampling blends a strip's edge with its neighbours.
    for (const float scale : {1.f, 1.5f})
    {
        SCOPED_TRACE(scale);
        const unsigned width = static_cast<unsigned>(scale * DrawingSpace::Width);
        const unsigned height = static_cast<unsigned>(scale * DrawingSpace::Height);
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(width, height,
                                  sf::ContextSettings(0, 0, std::min(4u, sf::RenderTexture::getMaximumAntialiasingLevel()))));
        // The view keeps the game's units, so the same sprites fill the target at either size; at
        // 1.5 the texels no longer match whole pixels.
        target.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(DrawingSpace::Width),
                                              static_cast<float>(DrawingSpace::Height))));
        sf::Sprite under(resources.getTexture(Res::TitleScreen));
        const auto drawn = [&](const std::vector<sf::Sprite>& frame) {
            target.clear(sf::Color::Black);
            target.draw(under);
            for (const sf::Sprite& part : frame)
                target.draw(part);
            target.display();
            return target.getTexture().copyToImage();
        };
        const sf::Image strips = drawn(hud.frame);
        const sf::Image whole = drawn({sf::Sprite(resources.getTexture(Res::ScreenFrame))});
        int differing = 0;
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x)
                differing += strips.getPixel(x, y) != whole.getPixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
    // Worth something only if the middle was left out, from the drawing and from memory.
    ASSERT_EQ(hud.frame.size(), 2u);
    EXPECT_LT(hud.frame[0].getTextureRect().width + hud.frame[1].getTextureRect().width,
              static_cast<int>(DrawingSpace::Width) / 4);
    ASSERT_EQ(hud.frameTextures.size(), 2u);
    EXPECT_LT(hud.frameTextures[0].getSize().x + hud.frameTextures[1].getSize().x, DrawingSpace::Width / 4);
}

} // namespace
