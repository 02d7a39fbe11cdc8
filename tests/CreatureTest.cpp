// Creatures: run-wide ids, the chase, guardians' dormancy, spawning from the
// spawn scan's candidates, the pass in id order, removals, how the view draws
// creatures and effects, and which spawn tiles the scan proposes.
#include "OpenFloor.h"

#include "creatures/Enemy.h"
#include "creatures/EnemyMgr.h"
#include "creatures/SpawnScan.h"
#include "world/DrawingSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using Qorv::Enemy;

/// Open floor with the hero at (1000, 1000), far from the start room.
class CreatureTest : public OpenFloor
{
protected:
    CreatureTest() : OpenFloor(1000.f, 1000.f) {}

    // Goes straight to spawnAt(), past the distance and interval rules that candidates from the
    // scan must meet.
    std::shared_ptr<Enemy> spawn(int type, sf::Vector3f p) { return enemies().spawnAt(p, type); }
    // Updates one creature alone, outside the manager's pass, so nothing is removed here: a false
    // result only reports that the creature is done.
    bool update(Enemy& creature, int ms) { return creature.update(sf::milliseconds(ms), hero(), world()); }
    // Returns the cell itself, not a copy, so a test can empty it and see whether the creature
    // registers again.
    std::shared_ptr<Enemy>& cellOf(const sf::Vector3f& p)
    {
        return world().creatureGrid[static_cast<std::size_t>(World::tileIndex(p.x, p.z))];
    }
};

TEST_F(CreatureTest, IdsComeFromOneCounterThatNeverResets)
{
    // Other tests may have made creatures before: the increments are what count.
    const int first = spawn(Bat, sf::Vector3f(0.f, 8.f, 0.f))->id;
    EXPECT_GT(first, 1) << "this attempt's Beast came before";
    EXPECT_EQ(spawn(Bat, sf::Vector3f(0.f, 8.f, 0.f))->id, first + 1);

    // The fixture's own attempt stays alive beside this one. Both draw on one counter: two bats
    // take `first` and `first` + 1, the new Beast `first` + 2, and the last bat `first` + 3.
    auto next = game.startAttempt(2);
    const Enemy& beast = *next->enemies->creatures.begin()->second;
    EXPECT_EQ(beast.type, Beast);
    EXPECT_EQ(beast.id, first + 2) << "a new attempt goes on counting";
    EXPECT_EQ(next->enemies->creatures.begin()->first, beast.id);
    EXPECT_EQ(spawn(Bat, sf::Vector3f(0.f, 8.f, 0.f))->id, first + 3);
    EXPECT_EQ(Enemy::nextEnemyId, first + 4);
}

TEST_F(CreatureTest, ChaseStepsOneUnitBeyondFiveAndATenthWithin)
{
    struct Case
    {
        const char* what;
        sf::Vector3f start;
        sf::Vector3f expected;
    };
    // A step goes along the line to the hero: from (300, 400) away, a distance of 500, one unit is
    // (0.6, 0.8). At exactly 5 the short step holds, a tenth of that unit: (0.06, 0.08).
    const Case cases[] = {
        {"exactly 5 away: 0.1", {1003.f, 8.f, 1004.f}, {1003.f - 0.06f, 8.f, 1004.f - 0.08f}},
        {"5.01 away: 1.0", {1000.f, 8.f, 1005.01f}, {1000.f, 8.f, 1004.01f}},
        {"far away: 1.0", {1300.f, 8.f, 1400.f}, {1299.4f, 8.f, 1399.2f}},
        {"on the target: stays", {1000.f, 8.f, 1000.f}, {1000.f, 8.f, 1000.f}},
    };
    for (const Case& c : cases)
    {
        auto shade = spawn(Shade, c.start);
        EXPECT_TRUE(update(*shade, 100)) << c.what;
        EXPECT_NEAR(shade->position.x, c.expected.x, 1e-3f) << c.what;
        // The step is taken on the ground plane, so the height must stay exactly the same.
        EXPECT_EQ(shade->position.y, c.expected.y) << c.what;
        EXPECT_NEAR(shade->position.z, c.expected.z, 1e-3f) << c.what;
        // A first update registers the creature even if it does not move, as the case on the
        // target shows.
        EXPECT_EQ(cellOf(shade->position), shade) << c.what;
        enemies().creatures.clear();
    }

    // Standing on the target the position does not change, so it does not register again.
    auto still = spawn(Shade, sf::Vector3f(1000.f, 8.f, 1000.f));
    // This first update uses up that first registration, so the next one could only come from a
    // move.
    update(*still, 100);
    // With the cell emptied by hand, a second registration would show.
    cellOf(still->position).reset();
    EXPECT_TRUE(update(*still, 116));
    EXPECT_EQ(still->position, sf::Vector3f(1000.f, 8.f, 1000.f));
    EXPECT_EQ(cellOf(still->position), nullptr);
}

TEST_F(CreatureTest, BatsBobAtAPhaseOfTheirOwnIdOthersKeepTheirHeight)
{
    const int saved = Enemy::nextEnemyId;
    // The bob's phase depends on the id, so the test sets the counter to get ids 10 and 11.
    Enemy::nextEnemyId = 10;
    auto bat = spawn(Bat, sf::Vector3f(1000.f, 8.f, 1100.f));
    auto loneBat = spawn(LoneBat, sf::Vector3f(1100.f, 8.f, 1000.f));
    // The counter never goes back below ids already given out: it returns to its old value, or to
    // 12 if that was lower.
    Enemy::nextEnemyId = std::max(saved, 12);
    ASSERT_EQ(bat->id, 10);

    // The phase is 0.3 per id plus 1 for every 200 ms: id 10 gives 3.0 at time 0 and 4.0 at 200
    // ms, id 11 gives 3.3.
    update(*bat, 0);
    EXPECT_NEAR(bat->position.y, 0.1f, 1e-4f); // cos 3.0 x 10 + 10
    EXPECT_EQ(bat->position.z, 1099.f) << "it chases all the same";
    update(*bat, 200);
    EXPECT_NEAR(bat->position.y, 3.4636f, 1e-4f); // cos 4.0 x 10 + 10
    update(*loneBat, 0);
    EXPECT_NEAR(loneBat->position.y, 0.1252f, 1e-4f); // cos 3.3 x 10 + 10

    for (int type : {Shade, Horror, Wisp})
    {
        // South or north makes no difference: from z 900 the step to the hero at 1000 is one unit
        // up, to 901.
        auto other = spawn(type, sf::Vector3f(1000.f, 8.f, 900.f));
        update(*other, 200);
        EXPECT_EQ(other->position.y, 8.f) << type;
        EXPECT_EQ(other->position.z, 901.f) << type;
    }
}

TEST_F(CreatureTest, DormantGuardianAndTuskPieceIgnoreTheirHealth)
{
    auto guardian = spawn(LesserGuardian, sf::Vector3f(1000.f, 8.f, 1100.5f));
    // No health left, so only its dormancy can keep this guardian in the game.
    guardian->health = 0.f;
    EXPECT_TRUE(update(*guardian, 100)) << "100.5 away it is dormant";
    EXPECT_EQ(guardian->position, sf::Vector3f(1000.f, 8.f, 1100.5f)) << "a dormant guardian does not chase";
    // It has not moved, so finding it here again means it registers without a move, unlike a
    // chaser at rest on its target.
    cellOf(guardian->position).reset();
    EXPECT_TRUE(update(*guardian, 116));
    EXPECT_EQ(cellOf(guardian->position), guardian) << "a dormant guardian registers every frame";

    // At exactly 100 the guardian is awake, and its empty health counts at once.
    putHero(1000.f, 1000.5f); // exactly 100 away
    EXPECT_FALSE(update(*guardian, 133));

    // 49.5 from the hero, a distance at which a guardian would be awake; a tusk piece neither
    // chases nor dies of its health.
    auto piece = spawn(TuskPiece, sf::Vector3f(1000.f, 8.f, 1050.f));
    piece->health = -1.f;
    EXPECT_TRUE(update(*piece, 150));
    cellOf(piece->position).reset();
    EXPECT_TRUE(update(*piece, 166));
    EXPECT_EQ(cellOf(piece->position), piece);
    EXPECT_EQ(piece->position, sf::Vector3f(1000.f, 8.f, 1050.f));
}

TEST_F(CreatureTest, CandidatesSpawnOnlyWithin80OfTheHero)
{
    struct Case
    {
        sf::Vector3f at;
        bool spawns;
    };
    // 48 and 64 are the sides of a right triangle with 80 as its longest, so the first case lies
    // exactly on the limit, which still spawns.
    const Case cases[] = {
        {{1048.f, 8.f, 1064.f}, true},     // exactly 80
        {{1048.f, 8.f, 1064.01f}, false},  // just beyond
        {{920.f, 8.f, 1000.f}, true},      // 80 the other way
        {{919.9f, 8.f, 1000.f}, false},
    };
    int ms = 10000;
    for (const Case& c : cases)
    {
        // Puts a candidate where the scan would leave it. The map is keyed by type, so it holds
        // one place per type at a time.
        world().spawnCandidates[Wisp] = c.at;
        ms += 1000; // the Wisp's timer is never what stops it here
        enemies().update(sf::milliseconds(ms), *attempt->hero, world());
        // Candidates are used up whether or not they spawn; one that lies too far away does not
        // wait for the hero to come nearer.
        EXPECT_TRUE(world().spawnCandidates.empty());
        ASSERT_EQ(count(Wisp), c.spawns ? 1 : 0) << c.at.x << ", " << c.at.z;
        if (c.spawns)
        {
            const Enemy& wisp = *enemies().creatures.begin()->second;
            EXPECT_EQ(wisp.size, 10.f);
            // Unlike the swarm, which is given its manager, a Wisp gets none.
            EXPECT_EQ(wisp.manager, nullptr);
            // it took its first chase step in the same pass
            EXPECT_NEAR(std::hypot(wisp.position.x - c.at.x, wisp.position.z - c.at.z), 1.f, 1e-3f);
        }
        enemies().creatures.clear();
    }
}

TEST_F(CreatureTest, TimedTypesNeedMoreThanTheirIntervalAndGuardiansComeOnce)
{
    struct Step
    {
        int ms;
        int bats;
    };
    // The interval of 1000 ms must be exceeded, and it counts from the last spawn: 1000 is too
    // early, 1001 spawns, 2001 is exactly 1000 later and too early again, 2002 spawns.
    const Step steps[] = {{1000, 0}, {1001, 1}, {2001, 1}, {2002, 2}};
    for (const Step& s : steps)
    {
        // Set anew for each step, because every update empties the candidates.
        world().spawnCandidates[Bat] = sf::Vector3f(1000.f, 8.f, 1040.f);
        enemies().update(sf::milliseconds(s.ms), *attempt->hero, world());
        EXPECT_EQ(count(Bat), s.bats) << s.ms << " ms";
    }

    const sf::Vector3f swarmTile(1010.f, 8.f, 1000.f);
    world().spawnCandidates[ShadeSwarm] = swarmTile;
    enemies().update(sf::milliseconds(2100), *attempt->hero, world());
    ASSERT_EQ(count(ShadeSwarm), 1);
    // The newest creature has the highest id and so stands last in the map.
    const Enemy& swarm = *enemies().creatures.rbegin()->second;
    EXPECT_EQ(swarm.manager, &enemies());
    EXPECT_EQ(swarm.size, 10.f);

    world().spawnCandidates[ShadeSwarm] = swarmTile;
    // The swarm is still alive here and far more time has passed than any bat needs, yet no second
    // one comes.
    enemies().update(sf::milliseconds(9000), *attempt->hero, world());
    EXPECT_EQ(count(ShadeSwarm), 1);
    // Taken out of the map directly, so this checks that the rule outlives the guardian and does
    // not merely look for a living one.
    enemies().creatures.erase(enemies().creatures.rbegin()->first); // gone, as if killed
    world().spawnCandidates[ShadeSwarm] = swarmTile;
    enemies().update(sf::milliseconds(20000), *attempt->hero, world());
    EXPECT_EQ(count(ShadeSwarm), 0) << "a guardian comes once per attempt";
}

TEST_F(CreatureTest, ThePassVisitsCreaturesInIdOrderNewcomersLast)
{
    // Two chasers in one cell: the cell keeps the one that registered last,
    // which is the higher id.
    auto lower = spawn(Shade, sf::Vector3f(1100.f, 8.f, 1100.f));
    // Both chase diagonally, losing about 0.71 on each axis, so 1100 becomes 1099.29 and 1110
    // becomes 1109.29.
    auto higher = spawn(Shade, sf::Vector3f(1110.f, 8.f, 1110.f));
    // The test means something only if both end in one cell, so that is checked first.
    ASSERT_EQ(World::tileIndex(1099.f, 1099.f), World::tileIndex(1109.f, 1109.f));
    pass(100);
    // The higher id is visited second and overwrites the cell.
    EXPECT_EQ(cellOf(lower->position), higher);

    // A guardian dying in the pass leaves a tusk piece that is updated in the same pass.
    auto guardian = spawn(LesserGuardian, sf::Vector3f(1000.f, 8.f, 1050.f));
    guardian->health = 0.f;
    pass(116);
    EXPECT_EQ(enemies().creatures.count(guardian->id), 0u);
    ASSERT_EQ(count(TuskPiece), 1);
    // The piece was made during the pass, after every other creature, so it has the highest id.
    const Enemy& piece = *enemies().creatures.rbegin()->second;
    EXPECT_EQ(piece.size, 20.f);
    EXPECT_GT(piece.id, guardian->id);
    // Cleared by its first update, which shows that the pass reached the piece although it was
    // added while the pass ran.
    EXPECT_FALSE(piece.needsPlacement);
}

TEST_F(CreatureTest, RemovalEmptiesTheCellAndShowsAClosingEffectTenUnitsUp)
{
    Qorv::ParticleMgr& effects = *attempt->particles;
    // A tusk piece touching the hero is collected; a dying Shade dissolves; a
    // spiderling that registered in the Shade's cell after it loses that cell too.
    auto piece = spawn(TuskPiece, sf::Vector3f(1004.f, 2.f, 1000.f));
    auto shade = spawn(Shade, sf::Vector3f(1201.f, 8.f, 1000.f));
    shade->health = 0.f;
    // It has a higher id than the Shade, so it registers later in the pass and takes over the
    // cell.
    auto lodger = spawn(Spiderling, sf::Vector3f(1210.f, 8.f, 1010.f));
    const int firstEffect = effects.nextId;
    pass(100);

    EXPECT_EQ(enemies().creatures.count(piece->id), 0u);
    EXPECT_EQ(enemies().creatures.count(shade->id), 0u);
    EXPECT_EQ(enemies().creatures.count(lodger->id), 1u);
    // One effect for each removal, in id order: the piece's orb comes first, then the Shade's
    // dissolve.
    ASSERT_EQ(effects.nextId, firstEffect + 2);

    const int orb = firstEffect, dissolve = firstEffect + 1;
    EXPECT_EQ(effects.positions[orb], sf::Vector3f(1004.f, 12.f, 1000.f));
    EXPECT_EQ(effects.animations[orb]->frameWidth, 32); // the Orb strip
    EXPECT_FALSE(effects.animations[orb]->oneShot);
    EXPECT_EQ(effects.lifetimes[orb], 350);

    // The test still holds the Shade, so its position can be read after the manager has let it go.
    const sf::Vector3f at = shade->position; // after its last chase step
    EXPECT_EQ(at, sf::Vector3f(1200.f, 8.f, 1000.f));
    EXPECT_EQ(effects.positions[dissolve], sf::Vector3f(1200.f, 18.f, 1000.f));
    EXPECT_EQ(effects.animations[dissolve]->frameWidth, 64); // the Dissolve strip
    EXPECT_TRUE(effects.animations[dissolve]->oneShot);
    EXPECT_EQ(effects.lifetimes[dissolve], 350);
    // The word holds two things: the effect's id in the upper 16 bits and the ground height in the
    // lower 16. Marking an effect must change only the upper half.
    const std::uint32_t word = world().objectGrid[static_cast<std::size_t>(World::objectIndex(at.x, at.z))];
    EXPECT_EQ(word >> 16, static_cast<std::uint32_t>(dissolve));
    // 500 and 600 are half of z 1000 and x 1200; the masks wrap them to 244 and 88.
    EXPECT_EQ(static_cast<int>(word & 0xFFFFu), World::groundHeight(500 & 255, 600 & 255)) << "height kept";
    EXPECT_EQ(cellOf(at), nullptr);
    EXPECT_EQ(cellOf(piece->position), nullptr);
}

/// The start place on open floor, the world's copies taken, viewed without drawing.
class CreatureViewTest : public CreatureTest
{
protected:
    // The hero is moved first and place() follows, so that the world's copies are of the new
    // position.
    CreatureViewTest()
    {
        putHero(Qorv::Hero::StartPosition.x, Qorv::Hero::StartPosition.y);
        world().place(sf::Time::Zero);
    }
    /// The point (`dx`, `y`, `dz`) away from the start place, where the hero stands.
    static sf::Vector3f fromStart(float dx, float y, float dz)
    {
        return {Qorv::Hero::StartPosition.x + dx, y, Qorv::Hero::StartPosition.y + dz};
    }
    // Counts by the animation's address: each creature, swarm shade and effect has an animation of
    // its own, so the address tells them apart even if their pictures are alike.
    int itemsFor(const Animation* animation) const
    {
        const auto& items = attempt->view.items;
        return static_cast<int>(std::count_if(items.begin(), items.end(),
                                              [animation](const auto& item) { return item.animation == animation; }));
    }
    /// The view's first item drawing `animation` (the test has checked there is one).
    const ViewBuilder::DrawItem& itemFor(const Animation* animation) const
    {
        // The reference points into the view's list, so it must not be used after the next build()
        // has filled that list anew.
        const auto& items = attempt->view.items;
        return *std::find_if(items.begin(), items.end(), [animation](const auto& item) { return item.animation == animation; });
    }
};

TEST_F(CreatureViewTest, ACreatureIsDrawnOncePerFrameWithinItsRowsLimit)
{
    struct Case
    {
        const char* what;
        sf::Vector3f at;
        int drawn;
    };
    const Case cases[] = {
        {"ahead, in a cell many samples cross", fromStart(0.f, 8.f, -100.f), 1},
        {"far ahead and to the side", fromStart(116.f, 8.f, -220.f), 1},
        {"just behind the hero", fromStart(0.f, 8.f, 10.f), 1},
        {"30 behind: only rows past their limit reach it", fromStart(0.f, 8.f, 30.f), 0},
    };
    for (const Case& c : cases)
    {
        auto creature = spawn(Spiderling, c.at);
        // No pass runs here, so the test registers the creature itself. The view finds creatures
        // through the cells, not through the manager's map.
        creature->registerAt(world());
        attempt->view.build(world());
        // Several samples may cross the same cell in one build, yet they must yield a single item.
        EXPECT_EQ(itemsFor(creature->animation.get()), c.drawn) << c.what;
        if (c.drawn)
        {
            const sf::Vector2f p = itemFor(creature->animation.get()).at;
            EXPECT_GE(p.x, 0.f) << c.what;
            EXPECT_LE(p.x, static_cast<float>(DrawingSpace::Width)) << c.what;
        }
        // Clearing the manager's map leaves the cell's own pointer in place, so the cell is
        // emptied as well or the next build would still find this creature.
        cellOf(c.at).reset();
        enemies().creatures.clear();
    }

    // Two creatures in one cell: only the one that registered last is drawn.
    auto first = spawn(Spiderling, fromStart(0.f, 8.f, -100.f));
    auto second = spawn(Spiderling, sf::Vector3f(136.f, 8.f, 7902.f));
    // Registered against the order of their ids, so it is the later registration that decides and
    // not the higher id.
    second->registerAt(world());
    first->registerAt(world());
    attempt->view.build(world());
    EXPECT_EQ(itemsFor(first->animation.get()), 1);
    EXPECT_EQ(itemsFor(second->animation.get()), 0);
}

TEST_F(CreatureViewTest, ASwarmsShadesAreDrawnAroundItAtItsScale)
{
    auto swarm = spawn(ShadeSwarm, fromStart(0.f, 8.f, -100.f));
    swarm->registerAt(world());
    ASSERT_EQ(swarm->swarm.size(), 64u);
    // Each shade gets an offset of its own with unequal parts, (3, 7) for shade 3, so swapped axes
    // or mixed-up shades would show.
    for (std::size_t k = 0; k < swarm->swarm.size(); ++k)
        swarm->swarmOffsets[k] = sf::Vector2f(static_cast<float>(k), 2.f * static_cast<float>(k) + 1.f);
    attempt->view.build(world());
    ASSERT_EQ(itemsFor(swarm->animation.get()), 1);
    const ViewBuilder::DrawItem& main = itemFor(swarm->animation.get());
    // If the item's scale were the sprite's own 2 x 2, the last check could not tell whether the
    // view had changed the sprite.
    EXPECT_NE(main.scale, sf::Vector2f(2.f, 2.f));
    for (std::size_t k = 0; k < swarm->swarm.size(); ++k)
    {
        ASSERT_EQ(itemsFor(swarm->swarm[k].get()), 1);
        const ViewBuilder::DrawItem& shade = itemFor(swarm->swarm[k].get());
        EXPECT_EQ(shade.scale, main.scale);
        const sf::Vector2f offset = swarm->swarmOffsets[k];
        // Offsets are scaled like the picture and then subtracted: shade 3 lies 3 x scale.x and 7
        // x scale.y back from the swarm's own point.
        EXPECT_FLOAT_EQ(shade.at.x, main.at.x - offset.x * main.scale.x);
        EXPECT_FLOAT_EQ(shade.at.y, main.at.y - offset.y * main.scale.y);
    }
    EXPECT_EQ(swarm->animation->currentSprite.getScale(), sf::Vector2f(2.f, 2.f)) << "the view leaves the sprites as they are";
}

TEST_F(CreatureViewTest, EveryEffectIsDrawnOnceWhereItsMarkMeetsItsPositionTheFirstToo)
{
    Qorv::ParticleMgr& effects = *attempt->particles;
    // Each effect at (`dx`, 5, `dz`) from the start, its mark `markAhead` units straight ahead.
    auto placeEffect = [&](float dx, float dz, float markAhead) {
        const sf::Vector3f at = fromStart(dx, 5.f, dz);
        const int id = effects.spawn(at, Splash, 1000);
        const sf::Vector3f mark = fromStart(0.f, 0.f, -markAhead);
        world().markEffect(mark.x, mark.z, id);
        return id;
    };
    const int first = placeEffect(0.f, -50.f, 50.f);
    const int shown = placeEffect(0.f, -100.f, 100.f);
    // The sample that meets this mark finds an effect whose position is 16 units off, and leaves
    // it out.
    const int astray = placeEffect(16.f, -120.f, 120.f); // 16 units from its mark
    const int expired = placeEffect(0.f, -150.f, 150.f);
    // remove() comes after the mark was made, so the build below runs with the id of a removed
    // effect in reach of its samples.
    effects.remove(expired);
    attempt->view.build(world());

    EXPECT_EQ(itemsFor(effects.animations[first].get()), 1) << "the attempt's first effect, id " << first;
    EXPECT_EQ(itemsFor(effects.animations[shown].get()), 1);
    EXPECT_EQ(itemsFor(effects.animations[astray].get()), 0);
    const ViewBuilder::DrawItem& item = itemFor(effects.animations[shown].get());
    EXPECT_FLOAT_EQ(item.scale.y, item.scale.x * 0.99f) << "quadW x 0.3 by quadH x 0.3";
    // quadW of row i is (i x 0.04 + 0.01) x 4
    const float row = (item.scale.x / 0.3f / 4.f - 0.01f) / 0.04f;
    // The result must be a whole number but for float rounding, or the scale did not come from a
    // row.
    EXPECT_NEAR(row, std::round(row), 1e-2f);
    EXPECT_GT(row, 0.f);
}

TEST_F(CreatureViewTest, SpawnTilesAreProposedEvery500MsTheFarthestFirst)
{
    // Two Bat tiles straight ahead: column 4 of row 245 (about 150 away) and of
    // row 248 (within 80 of the hero).
    world().tiles[245 * World::GridSide + 4] = 11;
    world().tiles[248 * World::GridSide + 4] = 11;
    struct Step
    {
        int ms;
        bool proposed;
    };
    // More than 500 ms must pass since the last proposal: 500 is too early and 501 proposes; 1001
    // is exactly 500 later and too early, 1002 proposes again.
    const Step steps[] = {{16, false}, {500, false}, {501, true}, {517, false}, {1001, false}, {1002, true}};
    for (const Step& s : steps)
    {
        // Whole frames run here with no action. The candidate is still there after its frame and
        // gone after the next, whose manager update uses it up.
        attempt->runFrame(0, sf::milliseconds(s.ms));
        ASSERT_EQ(world().spawnCandidates.count(Bat), s.proposed ? 1u : 0u) << s.ms << " ms";
        // Bat is the only type with tiles on this floor, so no other type may appear.
        EXPECT_EQ(world().spawnCandidates.size(), world().spawnCandidates.count(Bat));
        if (s.proposed)
        {
            const sf::Vector3f p = world().spawnCandidates[Bat];
            EXPECT_EQ(World::tileIndex(p.x, p.z), 245 * World::GridSide + 4) << "the walk meets the far tile first";
            EXPECT_EQ(p.y, 8.f);
            // The proposed point is rounded down to whole units.
            EXPECT_EQ(p.x, std::floor(p.x));
            // The time is kept per type, and the 500 ms are counted from it.
            EXPECT_EQ(world().lastCandidateTime[Bat], sf::milliseconds(s.ms));
        }
    }
    EXPECT_EQ(count(Bat), 0) << "the near tile was never proposed, the far one lies beyond 80";
}

TEST_F(CreatureViewTest, SpawnTilesProposeTheirCreaturesAndRuneCirclesTheirGuardiansOnTheLairsAlone)
{
    // The level map's legend, with the lairs where the catalogue puts them.
    const MapCell open{40, 100};
    const MapCell spider = creatureKind(BroodSpider).lair;
    struct Case
    {
        const char* what;
        int code;
        MapCell cell;
        int proposed;
    };
    // Code 13 gives a guardian only on that guardian's own lair and a Wisp elsewhere. Adding 16
    // flags shadow and changes nothing here: 27 still proposes a Bat.
    const Case cases[] = {
        {"lone-bat tree", 10, open, LoneBat},
        {"bat roost", 11, open, Bat},
        {"tombstone", 12, open, Shade},
        {"rune circle off the lairs", 13, open, Wisp},
        {"horror cage", 14, open, Horror},
        {"wisp brazier", 15, open, Wisp},
        {"shadow-flagged bat roost", 11 + 16, open, Bat},
        {"rune circle on the demon's lair", 13, creatureKind(WingedDemon).lair, WingedDemon},
        {"rune circle on the swarm's lair", 13, creatureKind(ShadeSwarm).lair, ShadeSwarm},
        {"rune circle on the spider's lair", 13, spider, BroodSpider},
        {"rune circle beside the spider's lair", 13, {spider.column + 1, spider.row}, Wisp},
        {"the spider's lair where the map repeats", 13, {spider.column + World::GridSide, spider.row}, Wisp},
    };
    for (const Case& c : cases)
    {
        const float cell = static_cast<float>(World::CellUnits);
        // Half a cell is added to aim at the middle of the cell, clear of its edges.
        const float x = (static_cast<float>(c.cell.column) + 0.5f) * cell;
        const float z = (static_cast<float>(c.cell.row) + 0.5f) * cell;
        // All other tiles are wiped, so the single tile of this case is the only one that can
        // propose.
        world().tiles.assign(World::GridCells, 0);
        // The index wraps, so a column one GridSide further on lands on the same tile. The lair is
        // matched by the unwrapped cell, which is why the repeated one proposes a Wisp.
        world().tiles[static_cast<std::size_t>(World::tileIndex(x, z))] = c.code;
        putHero(x, z + 3.f * cell); // facing the tile from three cells south
        // No manager update runs between the cases, so the candidates and the times of the last
        // ones are reset by hand.
        world().spawnCandidates.clear();
        for (sf::Time& t : world().lastCandidateTime)
            t = sf::Time::Zero;
        // 1000 ms after the times just set to zero, beyond the 500 that must pass between
        // proposals.
        world().now = sf::milliseconds(1000);
        SpawnScan::propose(world());
        EXPECT_EQ(world().spawnCandidates.size(), 1u) << c.what;
        EXPECT_EQ(world().spawnCandidates.count(c.proposed), 1u) << c.what;
    }
}

} // namespace
