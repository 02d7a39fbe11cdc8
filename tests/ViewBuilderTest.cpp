/*
 * Builds the view of a world of open floor and checks what comes out: vertex positions and
 * colours, draw items, the sun and the life triangle. The fixture places the world once; the tests
 * then change tiles, realm, life or heading and build again. A build takes the pose from
 * heroAsPlaced but realm and life from the hero itself, so changing those needs no second place.
 * The last test runs whole steps and draws, comparing pixels and a text dump of the state.
 */
#include "TestGame.h"

#include "app/InputState.h"
#include "app/StepClock.h"
#include "creatures/SpawnScan.h"
#include "world/DrawingSpace.h"
#include "world/RowWalk.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{

/// An attempt whose world is open floor everywhere, viewed without drawing.
class ViewBuilderTest : public ::testing::Test
{
protected:
    ViewBuilderTest() : attempt(game.startAttempt())
    {
        world().tiles.assign(World::GridCells, 0);
        // Copies the hero's place into heroAsPlaced, which until then holds the world's own start
        // values rather than StartPosition; the colour checks against start rest on this.
        world().place(sf::Time::Zero);
    }

    World& world() { return *attempt->world; }
    ViewBuilder& view() { return attempt->view; }
    // Animations share the item list with the rows, so row i is found by counting only items
    // without one, whatever stands between them. An i past the last row throws, as there is
    // nothing to refer to.
    const ViewBuilder::DrawItem& row(int i)
    {
        int seen = -1;
        for (const auto& item : view().items)
            if (!item.animation && ++seen == i)
                return item;
        throw std::out_of_range("row");
    }
    const sf::Vertex& vertex(int index) { return view().vertices[static_cast<std::size_t>(index)]; }

    TestGame game;
    std::unique_ptr<Attempt> attempt;
    const sf::Vector2f start = Qorv::Hero::StartPosition; ///< where the attempt puts the hero
};

// Row i lies at y = (i * 0.02 + 1) * i + 100, with samples i * 0.1 + 1 apart and floor quads (i *
// 0.04 + 0.01) * 4 wide. For row 119 that is y = 3.38 * 119 + 100 = 502.22, a spacing of 12.9 and
// a width of 19.08, so neighbouring quads overlap by about 6 pixels.
TEST_F(ViewBuilderTest, RowGeometry)
{
    attempt->enemies->creatures.clear(); // keep the Beast's sprites out of the rows
    view().build(world());
    ASSERT_EQ(view().vertices.size() % 4, 0u);
    // Open floor: one quad per sample. Row 0 has 320 samples each side, row 119 has 25.
    EXPECT_EQ(row(0).count, 4 * DrawingSpace::Width);
    // 320 / 12.9 is 24.8, so 25 samples fit on a side, counting the one at the centre.
    EXPECT_EQ(row(119).count, 4 * 50);
    EXPECT_EQ(row(0).first, 4); // the sky quad comes first

    const sf::Vertex& near = vertex(row(0).first);
    EXPECT_EQ(near.position, sf::Vector2f(320.f, 100.f));
    EXPECT_FLOAT_EQ(vertex(row(0).first + 1).position.x, 320.04f);
    EXPECT_FLOAT_EQ(vertex(row(0).first + 2).position.y, 100.f + 0.0396f);
    EXPECT_FLOAT_EQ(vertex(row(0).first + 4).position.x, 320.f); // the centre sample twice
    EXPECT_FLOAT_EQ(vertex(row(0).first + 8).position.x, 321.f); // the samples 1 pixel apart at row 0

    const sf::Vertex& last = vertex(row(119).first);
    EXPECT_NEAR(last.position.y, 502.22f, 0.01f);
    EXPECT_NEAR(vertex(row(119).first + 1).position.x - last.position.x, 19.08f, 0.01f);
    EXPECT_NEAR(vertex(row(119).first + 8).position.x - last.position.x, 12.9f, 0.001f);

    // Floor quads carry the ground position: blue 255, red z, green x. Row 88 is
    // where the walk reaches the hero's own place.
    const sf::Color centre88 = vertex(row(88).first).color;
    // A colour channel has 8 bits, so it keeps the position modulo 256: a z of 8000 is stored as
    // 64.
    EXPECT_EQ(centre88.b, 255);
    EXPECT_EQ(centre88.g, static_cast<int>(start.x) & 255);
    EXPECT_EQ(centre88.r, static_cast<int>(start.y) & 255);
    EXPECT_NEAR(vertex(row(88).first).position.y, 342.9f, 0.1f);
    // Counted with the same float additions instead of a division, as their rounding decides
    // whether a last sample still falls below 320. The 2 is for the two sides.
    EXPECT_EQ(view().samplesVisited, 2 * [] {
        int total = 0;
        for (int i = 0; i < 120; ++i)
            for (float n = 0.f; n < 320.f; n += static_cast<float>(i) * 0.1f + 1.f)
                ++total;
        return total;
    }());
}

TEST_F(ViewBuilderTest, WallRunsAreQuadsAboveTheFloor)
{
    attempt->enemies->creatures.clear();
    // A pillar right in front of the hero, 30 units ahead (row where depth passes 220).
    world().tiles[static_cast<std::size_t>(World::tileIndex(start.x, start.y - 30.f))] = 1;
    view().build(world());
    int wallQuads = 0;
    for (std::size_t v = 4; v < view().vertices.size(); v += 4)
    {
        const sf::Color c = view().vertices[v].color;
        if (c.b == 0)
        {
            ++wallQuads;
            EXPECT_EQ(c.a, 255);
            // Clearing the low five bits leaves the 32-unit cell, since a run may begin anywhere
            // inside it: a z of 7970 gives 7970 & 255 = 34, which masks to 32, as does anything
            // from 32 to 63.
            EXPECT_EQ(c.r & ~31, (static_cast<int>(start.y - 30.f) & 255) & ~31); // the pillar's cell
            EXPECT_EQ(c.g & ~31, static_cast<int>(start.x) & ~31);
        }
    }
    EXPECT_GT(wallQuads, 0);
}

// In Shadow a quad is only i * 0.08 + 0.04 wide: 9.56 at row 119, less than the 12.9 between
// samples, so strips stay open between the quads. Tile code 17 still makes wall quads, but with
// alpha 16 instead of 255.
TEST_F(ViewBuilderTest, ShadowNarrowsQuadsAndFadesShadowWalls)
{
    attempt->enemies->creatures.clear();
    world().tiles[static_cast<std::size_t>(World::tileIndex(start.x, start.y - 30.f))] = 17;
    attempt->hero->realm = Shadow;
    view().build(world());
    const sf::Vertex& last = vertex(row(119).first);
    EXPECT_NEAR(vertex(row(119).first + 1).position.x - last.position.x, 119 * 0.08f + 0.04f, 0.01f);
    int faded = 0;
    for (std::size_t v = 4; v < view().vertices.size(); v += 4)
        if (view().vertices[v].color.b == 0)
        {
            EXPECT_EQ(view().vertices[v].color.a, 16);
            ++faded;
        }
    EXPECT_GT(faded, 0);
}

TEST_F(ViewBuilderTest, ChaosLiftsTheFloorTops)
{
    attempt->enemies->creatures.clear();
    attempt->hero->realm = Chaos;
    view().build(world());
    int lifted = 0;
    const ViewBuilder::DrawItem& r = row(60);
    for (int v = r.first; v < r.first + r.count; v += 4)
        if (vertex(v).position.y != (60 * 0.02f + 1.f) * 60.f + 100.f)
            ++lifted;
    // The count is in vertices, so an eighth of it is half the quads: a spacing of 7 gives row 60
    // 92 quads, and more than 46 must have moved. A displacement that is cut to 0 leaves its top
    // on the line.
    EXPECT_GT(lifted, r.count / 8);
    // the bottom edge stays on the undisplaced line
    const float quadW = (60 * 0.04f + 0.01f) * 4.f;
    EXPECT_FLOAT_EQ(vertex(r.first + 2).position.y,
                    (60 * 0.02f + 1.f) * 60.f + 100.f + static_cast<float>(quadW * 0.99));
}

// The view keeps the Chaos wave's parts that stay the same along a row or
// from picture to picture; every floor top is still where the whole wave,
// worked out afresh at its sample, lifts it, at any phase.
TEST_F(ViewBuilderTest, ChaosLiftsEveryFloorTopByTheWholeWaveAtItsSample)
{
    attempt->enemies->creatures.clear();
    attempt->hero->realm = Chaos;
    for (const float phase : {0.f, 1.3f, 57.9f})
    {
        // Set after the fixture's place, because a place would advance it.
        world().phase = phase;
        view().build(world());
        RowWalk walk(view().pose.position, view().pose.heading);
        int samples = 0, misplaced = 0;
        for (int i = 0; i < RowWalk::Rows; ++i)
        {
            const float k = static_cast<float>(i);
            const float rowY = (k * 0.02f + 1.f) * k + 100.f;
            const double m = (i + 1) * static_cast<double>(0.02f);
            const float depth = walk.depth;
            int v = row(i).first; // open floor: one quad a sample, in the walk's order
            walk.walkRow(i, [&](float, int j, int xi, int zi) {
                // The low 16 bits hold the ground height, the high ones an effect's mark.
                const int height =
                    static_cast<int>(world().objectGrid[static_cast<std::size_t>(World::objectIndexOf(xi, zi))] & 0xFFFFu);
                // The sum is cut to a whole number before it is scaled: a wave of 23.7 on a height
                // of 40 gives u = 63, which lifts the top by 63 * 0.02 = 1.26 pixels at row 0 and
                // by 63 * 2.4 = 151.2 at row 119. The result is compared exactly, so the mix of
                // float and double has to stay as it is.
                const int u = static_cast<int>(40 * std::sin(2.f * phase + std::sin(0.03 * depth) + std::sin(0.07 * j)) + height);
                misplaced += vertex(v).position.y != static_cast<float>(rowY - u * m) ? 1 : 0;
                ++samples;
                v += 4;
            });
        }
        EXPECT_EQ(misplaced, 0) << "of " << samples << " floor tops at phase " << phase;
    }
}

TEST_F(ViewBuilderTest, SunAndLifeTriangle)
{
    struct SunCase
    {
        float heading;
        float expectedX;
    };
    // The x is 2 * heading / 3.14 - 0.5. A heading of 7.0 first loses a turn of 6.28, and 0.72
    // gives about -0.04; -1 is used as it stands and gives about -1.14; 1.57 gives 0.5.
    const SunCase cases[] = {
        {7.0f, static_cast<float>(2 * static_cast<double>(static_cast<float>(7.0f - 6.28)) / 3.14 - 0.5)},
        {-1.0f, static_cast<float>(2 * -1.0 / 3.14 - 0.5)},
        {1.57f, static_cast<float>(2 * 1.57f / 3.14 - 0.5)},
    };
    for (const SunCase& c : cases)
    {
        world().heroAsPlaced.heading = c.heading;
        view().build(world());
        EXPECT_FLOAT_EQ(view().sunPos.x, c.expectedX) << c.heading;
        EXPECT_EQ(view().sunPos.y, 0.8f);
    }

    attempt->hero->life[Darkness] = 1.0f;
    attempt->hero->life[Shadow] = 0.5f;
    attempt->hero->life[Chaos] = 0.0f;
    view().build(world());
    // Nine vertices, three to a realm: Chaos, Darkness, Shadow. A triangle runs from the centre
    // (339, 311) to two corners, which the life draws in toward the centre. A Shadow life of 0.5
    // puts one at 339 + 0.5 * 11 = 344.5 and 311 + 0.5 * 15 = 318.5, halfway to (350, 326).
    const sf::Vertex* t = view().lifeTriangle;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(t[k].position, sf::Vector2f(339.f, 311.f)) << "the Chaos triangle collapses";
    EXPECT_EQ(t[0].color, sf::Color::Red);
    EXPECT_EQ(t[3].position, sf::Vector2f(339.f, 296.f));
    EXPECT_EQ(t[4].position, sf::Vector2f(350.f, 326.f));
    EXPECT_EQ(t[3].color, sf::Color::Green);
    EXPECT_EQ(t[6].position, sf::Vector2f(344.5f, 318.5f));
    EXPECT_EQ(t[8].position, sf::Vector2f(333.5f, 318.5f));
    EXPECT_EQ(t[7].color, sf::Color::Blue);
}

/// Everything of the attempt that a step changes, written out to compare.
std::string stateOf(const Attempt& attempt)
{
    const World& world = *attempt.world;
    std::ostringstream out;
    out << world.phase << ' ' << world.now.asMicroseconds() << ' ' << world.noiseOffset.x << ' ' << world.noiseOffset.y
        << ' ' << world.noiseOffset2.x << ' ' << world.noiseOffset2.y << ' ' << world.heroAsPlaced.position.x << ' '
        << world.heroAsPlaced.position.y << ' ' << world.heroAsPlaced.heading << ' ' << world.sounds.size() << '\n';
    for (const auto& [type, at] : world.spawnCandidates)
        out << "candidate " << type << ' ' << at.x << ' ' << at.z << '\n';
    for (const sf::Time t : world.lastCandidateTime)
        out << t.asMicroseconds() << ' ';
    for (std::size_t k = 0; k < world.objectGrid.size(); ++k)
        if (world.objectGrid[k] >> 16)
            out << "mark " << k << ' ' << (world.objectGrid[k] >> 16) << '\n';
    const auto sprites = [&out](const Animation& a) {
        for (const sf::Sprite* s : {&a.currentSprite, &a.nextSprite})
            out << s->getPosition().x << ' ' << s->getPosition().y << ' ' << s->getScale().x << ' ' << s->getScale().y
                << ' ' << s->getTextureRect().top << ' ' << static_cast<int>(s->getColor().a) << ' ';
        out << a.position << '\n';
    };
    for (const auto& [id, creature] : attempt.enemies->creatures)
    {
        out << "creature " << id << ' ' << creature->position.x << ' ' << creature->position.z << ' ';
        sprites(*creature->animation);
        for (const auto& shade : creature->swarm)
            sprites(*shade);
    }
    for (const auto& [id, animation] : attempt.particles->animations)
    {
        out << "effect " << id << ' ' << attempt.particles->positions.at(id).x << ' ';
        sprites(*animation);
    }
    sprites(attempt.hero->poseAnimation());
    out << attempt.hud->boxOffset << ' ' << attempt.hud->dialogBox.getPosition().y << '\n';
    return out.str();
}

TEST_F(ViewBuilderTest, DrawingTheSameStepTwiceGivesOnePictureAndChangesNothing)
{
    // A busy view in Chaos: a spawn tile, a creature and a swarm ahead, a shot in flight.
    world().tiles[static_cast<std::size_t>(World::tileIndex(start.x, start.y - 150.f))] = 11;
    attempt->enemies->spawnAt(sf::Vector3f(start.x + 10.f, 8.f, start.y - 60.f), Spiderling)->registerAt(world());
    attempt->enemies->spawnAt(sf::Vector3f(start.x - 20.f, 8.f, start.y - 90.f), ShadeSwarm)->registerAt(world());
    attempt->hero->realm = Chaos;
    // The attack is held in step 30 alone, which gives the shot ten more steps to get under way.
    for (int n = 1; n <= 40; ++n)
        attempt->runFrame(n == 30 ? static_cast<std::uint32_t>(ActAttack) : 0u, StepClock::stepTime(n));
    attempt->hud->setText("Come closer...", 5000);

    const std::string before = stateOf(*attempt);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(DrawingSpace::Width, DrawingSpace::Height));
    sf::Image pictures[4];
    int k = 0;
    // Pictures 0 and 1 are the exact ones, 2 and 3 the culled ones; each is compared with its own
    // twin, not across the two.
    for (const Submission submission : {Submission::Exact, Submission::OcclusionCulled})
        for (int twice = 0; twice < 2; ++twice, ++k)
        {
            attempt->submission = submission;
            target.clear(sf::Color::Magenta);
            attempt->draw(target);
            target.display();
            pictures[k] = target.getTexture().copyToImage();
        }
    EXPECT_EQ(stateOf(*attempt), before);
    const auto samePixels = [](const sf::Image& a, const sf::Image& b) {
        const std::size_t bytes = 4u * a.getSize().x * a.getSize().y;
        // The sizes come first, and && stops there if they differ, so std::equal does not read
        // past a smaller picture.
        return a.getSize() == b.getSize() && std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
    };
    EXPECT_TRUE(samePixels(pictures[0], pictures[1])) << "the exact picture drawn twice";
    EXPECT_TRUE(samePixels(pictures[2], pictures[3])) << "the culled picture drawn twice";
    EXPECT_GT(std::count_if(view().items.begin(), view().items.end(), [](const auto& item) { return item.animation; }), 60)
        << "the creatures, the shades and the shot are in the view";

    // Building the view again proposes no creature: the step's spawn scan does.
    world().spawnCandidates.clear();
    // With the candidates cleared and the Bat's last time set back, earlier steps have no say in
    // the outcome: what turns up in spawnCandidates comes from the calls below.
    world().lastCandidateTime[Bat] = sf::Time::Zero;
    view().build(world());
    EXPECT_TRUE(world().spawnCandidates.empty());
    SpawnScan::propose(world());
    EXPECT_EQ(world().spawnCandidates.count(Bat), 1u);
}

} // namespace
