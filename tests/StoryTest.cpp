/*
 * Checks the story texts on the Hud without a window or real time. A TestGame starts an attempt,
 * whose opening text depends on the attempt count, and the tutorial test then calls
 * StoryScript::step with times it makes up. The caller owns the step counter and the time of the
 * latest touch, so the tests can move a touch and watch the next threshold move with it.
 */
#include "TestGame.h"

#include "app/StoryScript.h"

#include <gtest/gtest.h>

namespace
{

std::string shown(const Hud& hud)
{
    return hud.text.getString().toAnsiString();
}

TEST(Story, OpeningTexts)
{
    TestGame game;
    auto first = game.startAttempt(1);
    EXPECT_EQ(shown(*first->hud), "Come closer...");
    EXPECT_EQ(first->hud->timeLeftMs, 5000);
    first.reset();
    auto second = game.startAttempt(2);
    EXPECT_EQ(shown(*second->hud),
              "Hmmm...\nThe spawn of darkness got you?\nPlease continue.\nI will revive you as part of our deal!");
}

TEST(Story, TutorialIsPacedFromTheLatestBeastTouch)
{
    TestGame game;
    auto attempt = game.startAttempt(1);
    Hud& hud = *attempt->hud;
    std::optional<sf::Time> touch;
    int step = 0;
    // Step and touch are captured by reference, so progress carries over from call to call and a
    // later change of touch counts at once.
    auto at = [&](int ms) { StoryScript::step(sf::milliseconds(ms), 1, step, touch, hud); };

    at(1000);
    EXPECT_EQ(step, 0) << "nothing before the first touch";
    touch = sf::milliseconds(2000);
    at(2000);
    EXPECT_EQ(step, 0) << "elapsed 0 is not more than 0";
    at(2016);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(shown(hud), StoryScript::tutorial[0]);
    at(7000);
    EXPECT_EQ(step, 1);
    at(7001);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(hud.timeLeftMs, 5000);

    // A new touch 7 s after the last one pushes text 2 to 10 s after it.
    touch = sf::milliseconds(9000);
    at(12001);
    EXPECT_EQ(step, 2);
    at(19000);
    EXPECT_EQ(step, 2);
    at(19001);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(hud.timeLeftMs, 7000);

    // At most one text per frame, even long after the thresholds.
    at(100000);
    // The touch is 91 s old, yet step goes only from 3 to 4. The next two calls bring 5 and 6, and
    // the third finds no further text.
    EXPECT_EQ(step, 4);
    at(100016);
    at(100032);
    at(100048);
    EXPECT_EQ(step, 6);
    EXPECT_EQ(shown(hud), StoryScript::tutorial[5]);
    at(200000);
    EXPECT_EQ(step, 6);
}

TEST(Story, NoTutorialAfterADeath)
{
    TestGame game;
    auto attempt = game.startAttempt(2);
    std::optional<sf::Time> touch = sf::milliseconds(100);
    int step = 0;
    StoryScript::step(sf::milliseconds(60000), 2, step, touch, *attempt->hud);
    EXPECT_EQ(step, 0);
    EXPECT_EQ(shown(*attempt->hud).substr(0, 7), "Hmmm...");
}

} // namespace
