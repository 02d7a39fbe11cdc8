// Contact between creatures and the hero: hurts with their cooldown and realm
// cost, landed attacks, the Beast's bond and push, and collecting tusk pieces.
#include "OpenFloor.h"

#include "app/Hud.h"
#include "app/InputState.h"
#include "app/StepClock.h"
#include "creatures/Enemy.h"
#include "creatures/EnemyMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using Qorv::Enemy;

/// Open floor with the hero at (1000, 1000), facing 0.5 rad. Spiderlings serve
/// as hostiles that stand still.
class CombatTest : public OpenFloor
{
protected:
    // At 0.5 rad the sine (0.479) and cosine (0.878) differ and neither is 0, so a push with its
    // axes swapped would fail the tests.
    CombatTest() : OpenFloor(1000.f, 1000.f) { hero().heading = 0.5f; }

    // The offset counts from the fixed point (1000, 1000), not from where the hero stands at the
    // moment.
    std::shared_ptr<Enemy> hostile(float dx, float dz)
    {
        return enemies().spawnAt(sf::Vector3f(1000.f + dx, 8.f, 1000.f + dz), Spiderling);
    }
    std::shared_ptr<Enemy> piece(float dx, float dz)
    {
        return enemies().spawnAt(sf::Vector3f(1000.f + dx, 8.f, 1000.f + dz), TuskPiece);
    }
    // Makes an attack that lands in the next pass on a creature within reach. A landed attack
    // clears `attackPending`, so this is called anew for each one.
    void readyAttack()
    {
        hero().attackPending = true;
        hero().attack.play();
        // Set after play(), so the flag holds whatever play() does to it.
        hero().attack.finished = true; // the thrust has ended, still pending
        hero().pose = Qorv::Attack;
    }
    std::string shownText() const { return attempt->hud->text.getString().toAnsiString(); }
    Qorv::ParticleMgr& effects() { return *attempt->particles; }
};

TEST_F(CombatTest, AHurtBubblesAtTheHeroPushesItBackAndStopsItsOtherPoses)
{
    // The hero moved since the world took its copy: contact is tested against
    // the copy, the bubble placed at the hero itself.
    hero().position = sf::Vector2f(1002.f, 1001.f);
    hero().walk.play();
    hero().attack.play();
    hero().attack.position = 2.f;
    // The reach is 5, half of a spiderling's size of 10, so this contact can come only from a test
    // against the copy.
    hostile(-3.f, -4.f); // 5 from the copy, 7.07 from the hero
    // `nextId` is the id the next effect will get; read before the pass, it finds that effect in
    // the manager's containers afterwards.
    const int bubble = effects().nextId;
    pass(1500);

    EXPECT_FLOAT_EQ(hero().life[Darkness], 0.9f);
    EXPECT_EQ(hero().life[Shadow], 1.f);
    EXPECT_EQ(hero().life[Chaos], 1.f);
    ASSERT_EQ(effects().nextId, bubble + 1);
    EXPECT_EQ(effects().positions[bubble], sf::Vector3f(1002.f, 5.f, 1001.f));
    EXPECT_EQ(effects().lifetimes[bubble], 300);
    EXPECT_EQ(effects().animations[bubble]->frameWidth, 64); // the Bubble strip
    EXPECT_EQ(effects().animations[bubble]->speed, 1.f);
    // The upper 16 bits of an object-grid word hold the id of the effect marked there.
    EXPECT_EQ(world().objectGrid[static_cast<std::size_t>(World::objectIndex(1002.f, 1001.f))] >> 16,
              static_cast<std::uint32_t>(bubble));

    EXPECT_EQ(hero().pose, Qorv::Hurt);
    EXPECT_TRUE(hero().hurt.playing);
    // `idle` was not started here, yet it ends in the same stopped state as the two that were
    // playing.
    for (const Animation* stopped : {&hero().walk, &hero().idle, &hero().attack})
    {
        EXPECT_FALSE(stopped->playing);
        EXPECT_TRUE(stopped->finished);
        EXPECT_EQ(stopped->position, 0.f);
    }
    // 10 units along (sin, cos) of the heading, about (4.79, 8.78).
    EXPECT_EQ(hero().push, sf::Vector2f(std::sin(0.5f) * 10.f, std::cos(0.5f) * 10.f));
    // The cooldown is counted from this time, which is the time of the pass.
    EXPECT_EQ(enemies().lastHurtTime, sf::milliseconds(1500));
}

TEST_F(CombatTest, ContactIsInclusiveAtHalfTheSize)
{
    struct Case
    {
        const char* what;
        int type;
        float dx, dz;
        bool touches;
    };
    // Distances are taken on the ground: (3, 4) is 5 away and (6, -8) is 10. A spiderling reaches
    // 5 and a tusk piece 10.
    const Case cases[] = {
        {"hostile at exactly 5", Spiderling, 3.f, 4.f, true},
        {"hostile at 5.01", Spiderling, 0.f, 5.01f, false},
        {"hostile at 5 the other way", Spiderling, -5.f, 0.f, true},
        {"tusk piece at exactly 10", TuskPiece, 6.f, -8.f, true},
        {"tusk piece at 10.01", TuskPiece, 10.01f, 0.f, false},
    };
    int ms = 0;
    for (const Case& c : cases)
    {
        // Life and pieces carry over from case to case, so each case is judged by the change it
        // makes.
        const float life = hero().life[Darkness];
        const int pieces = hero().tuskPieces;
        enemies().spawnAt(sf::Vector3f(1000.f + c.dx, 8.f, 1000.f + c.dz), c.type);
        // 2000 ms between cases is past the cooldown, so a hurt in one case cannot hide the
        // contact in the next.
        pass(ms += 2000);
        const bool touched = c.type == TuskPiece ? hero().tuskPieces == pieces + 1 : hero().life[Darkness] < life;
        EXPECT_EQ(touched, c.touches) << c.what;
        // A creature that did not touch would otherwise still stand there in the next case.
        enemies().creatures.clear();
    }
}

TEST_F(CombatTest, TwoHostilesHurtOnceAndTheCooldownIsMoreThan1000Ms)
{
    // Both stand 2 away, well within the reach of 5, so only the shared cooldown keeps the second
    // from hurting.
    hostile(2.f, 0.f);
    hostile(0.f, 2.f);
    const int firstEffect = effects().nextId;
    pass(5000);
    EXPECT_FLOAT_EQ(hero().life[Darkness], 0.9f);
    EXPECT_EQ(effects().nextId, firstEffect + 1) << "one bubble";

    // Contact during the cooldown does not renew it: the hurt at 5000 is still the one counted
    // from, so 6000 is too early and 6001 is enough.
    pass(5500);
    pass(6000); // exactly 1000 ms later
    EXPECT_FLOAT_EQ(hero().life[Darkness], 0.9f);
    pass(6001);
    EXPECT_FLOAT_EQ(hero().life[Darkness], 0.8f);
    // The second hurt brings the second bubble; the passes at 5500 and 6000 made none.
    EXPECT_EQ(effects().nextId, firstEffect + 2);
}

TEST_F(CombatTest, AHurtCostsTheLifeOfTheHerosRealmThreefoldInShadow)
{
    struct Case
    {
        int realm;
        float expected;
    };
    // A hurt costs 0.1 of the realm's own life, and 0.3 in Shadow, which leaves 0.7.
    const Case cases[] = {{Darkness, 0.9f}, {Shadow, 0.7f}, {Chaos, 0.9f}};
    hostile(1.f, 1.f);
    int ms = 0;
    for (const Case& c : cases)
    {
        // All three lives are refilled, so a cost taken from the wrong realm's life shows as a
        // value other than 1.
        for (float& life : hero().life)
            life = 1.f;
        hero().realm = c.realm;
        pass(ms += 2000);
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(hero().life[k], k == c.realm ? c.expected : 1.f) << "realm " << c.realm << ", life " << k;
    }
}

TEST_F(CombatTest, APendingAttackLandsOncePastFrameThree)
{
    struct Case
    {
        const char* what;
        bool finished;
        float position;
        bool lands;
    };
    // The landing position itself is still too early: the thrust must be past it, or finished. A
    // finished thrust counts even with its position back at 0.
    const Case cases[] = {
        {"at the landing frame the hostile hurts instead", false, Qorv::EnemyMgr::ThrustLands, false},
        {"just past it the tusk lands", false, Qorv::EnemyMgr::ThrustLands + 0.01f, true},
        {"a finished thrust still lands", true, 0.f, true},
    };
    int ms = 0;
    for (const Case& c : cases)
    {
        for (float& life : hero().life)
            life = 1.f;
        auto target = hostile(-3.f, 4.f);
        readyAttack();
        // These override what readyAttack() has set, so they must follow it.
        hero().attack.finished = c.finished;
        hero().attack.position = c.position;
        const int effect = effects().nextId;
        pass(ms += 2000);

        // One effect comes of the contact either way: the splash of a landed attack or the bubble
        // of a hurt, never both.
        ASSERT_EQ(effects().nextId, effect + 1) << c.what;
        if (c.lands)
        {
            EXPECT_FLOAT_EQ(target->health, 0.5f) << c.what;
            // With the flag cleared the same thrust cannot land again in a later pass.
            EXPECT_FALSE(hero().attackPending) << c.what;
            EXPECT_EQ(hero().life[Darkness], 1.f) << c.what;
            EXPECT_EQ(hero().pose, Qorv::Attack) << c.what;
            // a splash at the creature, marked at its ground position
            EXPECT_EQ(effects().positions[effect], target->position) << c.what;
            EXPECT_EQ(effects().lifetimes[effect], 200) << c.what;
            EXPECT_EQ(effects().animations[effect]->frameWidth, 32) << c.what;
            EXPECT_TRUE(effects().animations[effect]->oneShot) << c.what;
            EXPECT_EQ(world().objectGrid[static_cast<std::size_t>(World::objectIndex(997.f, 1004.f))] >> 16,
                      static_cast<std::uint32_t>(effect))
                << c.what;
        }
        else
        {
            EXPECT_EQ(target->health, 1.f) << c.what;
            // The hurt changes the pose but does not use up the pending attack.
            EXPECT_TRUE(hero().attackPending) << c.what;
            EXPECT_FLOAT_EQ(hero().life[Darkness], 0.9f) << c.what;
            EXPECT_EQ(hero().pose, Qorv::Hurt) << c.what;
            EXPECT_EQ(effects().positions[effect], sf::Vector3f(1000.f, 5.f, 1000.f)) << "the bubble, " << c.what;
        }
        enemies().creatures.clear();
    }
}

TEST_F(CombatTest, OneAttackHitsOneCreatureTheLowerIdFirst)
{
    // Ids rise in the order of spawning, so this one is visited first. The attack is spent on it,
    // and the other finds none pending.
    auto lower = hostile(2.f, 0.f);
    auto higher = hostile(-2.f, 0.f);
    readyAttack();
    pass(2000);
    EXPECT_FLOAT_EQ(lower->health, 0.5f);
    EXPECT_EQ(higher->health, 1.f);
    EXPECT_FLOAT_EQ(hero().life[Darkness], 0.9f) << "the other one hurts the hero";

    readyAttack(); // a second landed attack leaves no health...
    // Each landed attack takes 0.5, so the second brings the health from 1 to 0. The creature
    // stays in the map for the rest of this pass.
    pass(2016);
    EXPECT_LE(lower->health, 0.f);
    EXPECT_EQ(enemies().creatures.count(lower->id), 1u);
    pass(2032); // ...and the creature's next update reports its death
    EXPECT_EQ(enemies().creatures.count(lower->id), 0u);
}

TEST_F(CombatTest, TheBeastSpeaksAndPushesUnlessAnAttackIsSpentOnIt)
{
    auto beast = enemies().spawnAt(sf::Vector3f(1000.f, 16.f, 980.f), Beast);
    // A size of 50 gives a reach of 25, and the Beast stands 20 away.
    beast->size = 50.f;
    // A text of the test's own, to show that a pass with a landed attack leaves the display alone.
    attempt->hud->setText("quiet", 1000);

    readyAttack();
    pass(3000);
    EXPECT_FLOAT_EQ(beast->health, 0.5f);
    EXPECT_EQ(shownText(), "quiet");
    EXPECT_FALSE(enemies().beastContactTime.has_value());
    EXPECT_EQ(hero().push, sf::Vector2f(0.f, 0.f));

    // The attack was spent in the pass before, so the same contact now brings the text and the
    // push.
    pass(3016);
    EXPECT_EQ(shownText(), Qorv::EnemyMgr::bondText);
    EXPECT_EQ(attempt->hud->timeLeftMs, 20000);
    EXPECT_EQ(enemies().beastContactTime, sf::milliseconds(3016));
    EXPECT_EQ(hero().push, sf::Vector2f(std::sin(0.5f) * 3.f, std::cos(0.5f) * 3.f));
    EXPECT_EQ(hero().life[Darkness], 1.f) << "the Beast does not hurt";
    // The check above compares the text with the constant itself; this one holds the wording, so a
    // change to it must be made here too.
    EXPECT_EQ(std::string(Qorv::EnemyMgr::bondText),
              "We share a bond you and I..\nKeeping me alive will keep you alive.\nPlease find the pieces of my "
              "missing tusk.\nI've given you a splinter of my tusk to help you on this quest.\n");
}

TEST(CombatOnTheLevel, WalkingIntoTheBeastIsPushedBackWithTheBond)
{
    TestGame& game = TestGame::shared();
    auto attempt = game.startAttempt(2); // a later attempt: no tutorial texts
    // The hero's position is flat: its y is the world's z, which is why it is compared with the
    // Beast's z below.
    const float beastZ = Qorv::EnemyMgr::BeastStart.z;
    // Steps are counted from 1, and forward is held through all 150 of them, so the hero keeps
    // walking into the Beast after each push.
    for (sf::Int64 n = 1; n <= 150; ++n)
        attempt->runFrame(ActForward, StepClock::stepTime(n));
    ASSERT_TRUE(attempt->enemies->beastContactTime.has_value());
    EXPECT_EQ(attempt->hud->text.getString().toAnsiString(), Qorv::EnemyMgr::bondText);
    // The push of 3 (decaying by 0.6 a frame) keeps the hero near the edge of
    // the Beast's reach of 25.
    EXPECT_GT(attempt->hero->position.y - beastZ, 20.f);
    EXPECT_LT(attempt->hero->position.y - beastZ, 28.f);
    // The Beast is the first creature of the attempt, so it has the lowest id and stands first in
    // the map.
    EXPECT_EQ(attempt->enemies->creatures.begin()->second->health, 1.f);
    for (float life : attempt->hero->life)
        EXPECT_EQ(life, 1.f);
}

TEST_F(CombatTest, AnAttackSpentOnATuskPieceDelaysItsCollection)
{
    // 8 away, within the piece's reach of 10, so without the attack this pass would collect it.
    auto first = piece(0.f, 8.f);
    readyAttack();
    pass(1000);
    EXPECT_EQ(hero().tuskPieces, 0);
    EXPECT_EQ(enemies().creatures.count(first->id), 1u);
    EXPECT_FLOAT_EQ(first->health, 0.5f);
    EXPECT_FALSE(hero().attackPending);

    // No attack is pending now, so the contact collects the piece although its health is down to
    // 0.5.
    pass(1016);
    EXPECT_EQ(hero().tuskPieces, 1);
    EXPECT_EQ(enemies().creatures.count(first->id), 0u);
    EXPECT_EQ(shownText(), "A piece of the tusk only 2 left to go!");
}

TEST_F(CombatTest, ThreePiecesCountDownToTheVictoryText)
{
    struct Step
    {
        const char* text;
        int shownMs;
    };
    // The countdown is 3 less the pieces held, the one just collected included. The texts are
    // compared exactly, line breaks too.
    const Step steps[] = {
        {"A piece of the tusk only 2 left to go!", 2000},
        {"A piece of the tusk only 1 left to go!", 2000},
        {"Congratulations!You found all the tusk pieces!\nYou have the patience and persistens\nof a master "
         "adventurer!\n",
         50000},
    };
    int ms = 1000;
    for (const Step& s : steps)
    {
        piece(-4.f, 3.f);
        // Frames 16 ms apart each collect a piece: the cooldown of hurts does not hold for
        // collecting.
        pass(ms += 16);
        EXPECT_EQ(shownText(), s.text);
        EXPECT_EQ(attempt->hud->timeLeftMs, s.shownMs);
        EXPECT_TRUE(enemies().creatures.empty());
    }
    EXPECT_EQ(hero().tuskPieces, 3);
    EXPECT_FALSE(attempt->dead()) << "the attempt goes on";
}

} // namespace
