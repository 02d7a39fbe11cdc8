// A picture between two steps: the view's places blended from the step before
// the last to the last, and a whole step drawn as the world stands.
#include "world/ViewState.h"

#include "TestGame.h"
#include "app/InputState.h"
#include "app/StepClock.h"
#include "world/DrawingSpace.h"
#include "world/Turns.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace
{

// Each Place pairs an id with a position. The lists are taken by value and moved into the state.
ViewState stateWith(sf::Vector2f at, float heading, std::vector<ViewState::Place> creatures,
                    std::vector<ViewState::Place> effects, float box, sf::Vector2f map = {})
{
    ViewState state;
    state.hero = HeroPose{at, heading};
    state.creatures = std::move(creatures);
    state.effects = std::move(effects);
    state.boxOffset = box;
    state.mapCorner = map;
    return state;
}

const float TwoPi = static_cast<float>(2 * Turns::Pi);

// Fraction 0 gives the earlier state and 1 the later, and a fraction below 0 is held at 0. Two
// rules break the straight line: headings turn the shorter way round, and a hero that moved too
// far for one step is taken from the later state. The move from a to b, about 4.5 units, is
// blended; the one of 40 is not.
TEST(ViewStateTest, BlendOfTwoSteps)
{
    struct Case
    {
        std::string name;
        ViewState earlier, later;
        float f;
        sf::Vector2f heroAt;
        float heading;
        sf::Vector3f creature1; // creature 1's place in the blend
        float box;
        sf::Vector2f map;
    };
    const ViewState a = stateWith({100.f, 48.f}, 0.5f, {{1, {10.f, 2.f, 20.f}}}, {}, -105.f, {300.f, 400.f});
    const ViewState b = stateWith({102.f, 44.f}, 0.7f, {{1, {14.f, 4.f, 16.f}}}, {}, -95.f, {302.f, 396.f});
    // A turning heading is counted back from the later one. From -0.2 to three turns + 0.2 the
    // short way is 0.4; at fraction 0.25 three quarters of it, 0.3, are still to go, which gives
    // three turns - 0.1. In the same way 2 pi - 0.1 to 0.1 gives 0 at halfway, not 2 pi. When the
    // hero is placed, the map corner jumps along with it, to 13 instead of the halfway 11.5.
    const std::vector<Case> cases = {
        {"fraction 0: the earlier step", a, b, 0.f, {100.f, 48.f}, 0.5f, {10.f, 2.f, 20.f}, -105.f, {300.f, 400.f}},
        {"fraction 1: the later step", a, b, 1.f, {102.f, 44.f}, 0.7f, {14.f, 4.f, 16.f}, -95.f, {302.f, 396.f}},
        {"fraction 0.5: halfway", a, b, 0.5f, {101.f, 46.f}, 0.6f, {12.f, 3.f, 18.f}, -100.f, {301.f, 398.f}},
        {"beyond the ends: kept to them", a, b, -2.f, {100.f, 48.f}, 0.5f, {10.f, 2.f, 20.f}, -105.f, {300.f, 400.f}},
        {"heading across a whole turn, the short way", stateWith({0.f, 0.f}, TwoPi - 0.1f, {}, {}, 0.f),
         stateWith({0.f, 0.f}, 0.1f, {}, {}, 0.f), 0.5f, {0.f, 0.f}, 0.f, {0.f, 0.f, 0.f}, 0.f,
         {0.f, 0.f}},
        {"heading many turns on, the short way", stateWith({0.f, 0.f}, -0.2f, {}, {}, 0.f),
         stateWith({0.f, 0.f}, 3 * TwoPi + 0.2f, {}, {}, 0.f), 0.25f, {0.f, 0.f}, 3 * TwoPi - 0.1f, {0.f, 0.f, 0.f},
         0.f, {0.f, 0.f}},
        {"the hero placed rather than moved: the later step", stateWith({0.f, 0.f}, 1.f, {}, {}, 0.f, {10.f, 10.f}),
         stateWith({40.f, 0.f}, 2.f, {}, {}, 0.f, {13.f, 10.f}), 0.5f, {40.f, 0.f}, 2.f, {0.f, 0.f, 0.f}, 0.f,
         {13.f, 10.f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ViewState blended = ViewState::blend(c.earlier, c.later, c.f);
        EXPECT_FLOAT_EQ(blended.hero.position.x, c.heroAt.x);
        EXPECT_FLOAT_EQ(blended.hero.position.y, c.heroAt.y);
        // An absolute margin, because one expected heading is 0, where EXPECT_FLOAT_EQ would allow
        // next to no rounding error.
        EXPECT_NEAR(blended.hero.heading, c.heading, 1e-5f);
        const sf::Vector3f creature = blended.creatureAt(1, sf::Vector3f(0.f, 0.f, 0.f));
        EXPECT_FLOAT_EQ(creature.x, c.creature1.x);
        EXPECT_FLOAT_EQ(creature.y, c.creature1.y);
        EXPECT_FLOAT_EQ(creature.z, c.creature1.z);
        EXPECT_FLOAT_EQ(blended.boxOffset, c.box);
        EXPECT_FLOAT_EQ(blended.mapCorner.x, c.map.x);
        EXPECT_FLOAT_EQ(blended.mapCorner.y, c.map.y);
    }
}

// Creatures and effects that appear, go or jump are drawn as the later step has them.
TEST(ViewStateTest, ComingGoingAndJumpingTakeTheLaterStep)
{
    // A place that neither state holds, so getting it back proves that the fallback was used.
    const sf::Vector3f own(-1.f, -1.f, -1.f);
    // Id 2 is only in the earlier state and 3 only in the later. Ids 5 and 7 move by 4 and 10
    // units, which is blended, while 9 moves by 50 and counts as a jump.
    const ViewState earlier = stateWith({0.f, 0.f}, 0.f, {{2, {0.f, 0.f, 0.f}}, {5, {0.f, 0.f, 0.f}}},
                                        {{7, {0.f, 5.f, 0.f}}, {9, {50.f, 5.f, 0.f}}}, 0.f);
    const ViewState later = stateWith({0.f, 0.f}, 0.f, {{3, {8.f, 0.f, 8.f}}, {5, {4.f, 0.f, 0.f}}},
                                      {{7, {0.f, 5.f, 10.f}}, {9, {0.f, 5.f, 0.f}}}, 0.f);
    const ViewState blended = ViewState::blend(earlier, later, 0.5f);
    EXPECT_EQ(blended.creatureAt(2, own), own) << "gone: drawn where the world has it";
    EXPECT_EQ(blended.creatureAt(3, own), sf::Vector3f(8.f, 0.f, 8.f)) << "new: its first place";
    EXPECT_EQ(blended.creatureAt(5, own), sf::Vector3f(2.f, 0.f, 0.f)) << "moved: halfway";
    EXPECT_EQ(blended.effectAt(7, own), sf::Vector3f(0.f, 5.f, 5.f)) << "a shot in flight: halfway";
    EXPECT_EQ(blended.effectAt(9, own), sf::Vector3f(0.f, 5.f, 0.f)) << "placed 50 units on: the later place";
    EXPECT_EQ(blended.effectAt(4, own), own) << "unlisted: where the world has it";
}

// At a fraction of 1 the blend is the later step to the bit, whatever the earlier.
TEST(ViewStateTest, AWholeStepIsTheLaterStepExactly)
{
    // Values such as 1 / 3 have no exact float, so earlier + (later - earlier) * 1 could miss the
    // later one by its last bit; hence the exact comparisons. The moves are small, so none of them
    // passes for a jump, which would skip the blending.
    const ViewState earlier =
        stateWith({0.1f, 0.2f}, 0.3f, {{1, {0.7f, 0.3f, 0.1f}}}, {{2, {0.9f, 0.1f, 0.3f}}}, 3.f, {7.f, 9.f});
    const ViewState later = stateWith({1.f / 3.f, 2.f / 7.f}, 1.f / 11.f, {{1, {1.f / 13.f, 0.f, 5.f / 17.f}}},
                                      {{2, {1.f / 19.f, 1.f, 1.f}}}, 5.f, {11.f, 3.f});
    const ViewState blended = ViewState::blend(earlier, later, 1.f);
    EXPECT_EQ(blended.hero.position, later.hero.position);
    EXPECT_EQ(blended.hero.heading, later.hero.heading);
    EXPECT_EQ(blended.creatureAt(1, {}), later.creatures[0].at);
    EXPECT_EQ(blended.effectAt(2, {}), later.effects[0].at);
    EXPECT_EQ(blended.boxOffset, later.boxOffset);
    EXPECT_EQ(blended.mapCorner, later.mapCorner);
}

// An attempt draws between its last two steps from the blend, and a whole
// step is the picture of the attempt as it stands, pixel for pixel.
TEST(ViewStateTest, AnAttemptDrawsBetweenItsLastTwoSteps)
{
    TestGame game;
    const std::unique_ptr<Attempt> attempt = game.startAttempt();
    // Walking and turning at once makes the last two steps differ in both position and heading.
    // The asserts below make sure of it, as a picture halfway between equal steps would prove
    // nothing.
    for (int n = 1; n <= 30; ++n)
        attempt->runFrame(ActForward | ActTurnLeft, StepClock::stepTime(n));
    const HeroPose before = attempt->earlier.hero, after = attempt->later.hero;
    ASSERT_NE(before.position, after.position);
    ASSERT_NE(before.heading, after.heading);
    EXPECT_EQ(attempt->later.mapCorner, sf::Vector2f(attempt->hud->mapCorner())) << "the minimap's window kept";

    sf::RenderTexture whole, standing, halfway;
    for (sf::RenderTexture* target : {&whole, &standing, &halfway})
        ASSERT_TRUE(target->create(DrawingSpace::Width, DrawingSpace::Height));
    // The view keeps the pose of its latest picture, so it is checked before the next draw
    // replaces it. A plain average of the headings is enough while one step's turn stays under
    // half a turn.
    attempt->draw(halfway, {}, 0.5f);
    EXPECT_FLOAT_EQ(attempt->view.pose.position.x, (before.position.x + after.position.x) / 2);
    EXPECT_FLOAT_EQ(attempt->view.pose.position.y, (before.position.y + after.position.y) / 2);
    EXPECT_FLOAT_EQ(attempt->view.pose.heading, (before.heading + after.heading) / 2);

    attempt->draw(whole, {}, 1.f);
    EXPECT_EQ(attempt->view.pose.position, attempt->world->heroAsPlaced.position);
    // The same picture made by hand without a blend: first the view of the world as it stands,
    // then the HUD over it.
    attempt->view.render(*attempt->world, standing, attempt->terrain, attempt->sky, attempt->submission);
    attempt->hud->draw(standing);
    // SFML brings a render texture's contents up to date at display, so this has to come before
    // the copies.
    for (sf::RenderTexture* target : {&whole, &standing, &halfway})
        target->display();
    const sf::Image a = whole.getTexture().copyToImage(), b = standing.getTexture().copyToImage();
    const sf::Image c = halfway.getTexture().copyToImage();
    EXPECT_EQ(0, std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), 4u * DrawingSpace::Width * DrawingSpace::Height));
    EXPECT_NE(0, std::memcmp(a.getPixelsPtr(), c.getPixelsPtr(), 4u * DrawingSpace::Width * DrawingSpace::Height))
        << "halfway is another picture";
}

} // namespace
