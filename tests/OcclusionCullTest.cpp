#include "../bench/BenchPlaces.h"
#include "PlainOcclusionCull.h"
#include "TestGame.h"
#include "assets/Animation.h"
#include "world/DrawingSpace.h"
#include "world/OcclusionCull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{

/// A sprite item's animation. The cull only passes sprites along, never
/// looking into them, so a stand-in address is all these tests need (and no
/// window or GL context, which a real animation's texture would).
Animation* spriteStandIn()
{
    alignas(Animation) static unsigned char storage[sizeof(Animation)];
    return reinterpret_cast<Animation*>(storage);
}

/// Whether two vertices are the same byte for byte, but for the sign of a
/// coordinate that is not a number in both: that sign comes from how the
/// compiler turns an edge around, not from the cull.
bool sameVertex(const sf::Vertex& a, const sf::Vertex& b)
{
    if (std::memcmp(&a, &b, sizeof a) == 0)
        return true;
    const auto same = [](float p, float q) { return std::memcmp(&p, &q, sizeof p) == 0 || (std::isnan(p) && std::isnan(q)); };
    return same(a.position.x, b.position.x) && same(a.position.y, b.position.y) &&
           std::memcmp(&a.color, &b.color, sizeof(sf::Color) + sizeof(sf::Vector2f)) == 0;
}

/// Whether the cull sends, for the view, exactly what its plain form sends:
/// the same draw items, blending and counts, and byte for byte the same
/// vertices in every row sent.
::testing::AssertionResult sendsAsPlain(OcclusionCull& cull, const std::vector<sf::Vertex>& vertices,
                                        const std::vector<ViewBuilder::DrawItem>& items,
                                        const std::vector<sf::Vector2f>& samplePoints = {})
{
    PlainOcclusionCull plain;
    plain.samplePoints = cull.samplePoints = samplePoints;
    plain.plan(vertices, items);
    cull.plan(vertices, items);
    if (cull.quadsKept != plain.quadsKept || cull.quadsCulled != plain.quadsCulled || cull.quadsCut != plain.quadsCut)
        return ::testing::AssertionFailure() << "quads kept, culled, cut " << cull.quadsKept << ", " << cull.quadsCulled << ", "
                                             << cull.quadsCut << " where the plain form has " << plain.quadsKept << ", "
                                             << plain.quadsCulled << ", " << plain.quadsCut;
    if (cull.items.size() != plain.items.size())
        return ::testing::AssertionFailure() << cull.items.size() << " draw items where the plain form has " << plain.items.size();
    for (std::size_t k = 0; k < plain.items.size(); ++k)
    {
        const ViewBuilder::DrawItem& a = cull.items[k];
        const ViewBuilder::DrawItem& b = plain.items[k];
        if (a.first != b.first || a.count != b.count || a.animation != b.animation || cull.blended[k] != plain.blended[k])
            return ::testing::AssertionFailure() << "draw item " << k << " is (" << a.first << ", " << a.count << ", "
                                                 << (a.animation ? "sprite" : "row") << (cull.blended[k] ? ", blended" : "")
                                                 << ") where the plain form has (" << b.first << ", " << b.count << ", "
                                                 << (b.animation ? "sprite" : "row") << (plain.blended[k] ? ", blended" : "") << ")";
        for (int v = a.first; v < a.first + a.count; ++v)
        {
            const std::size_t at = static_cast<std::size_t>(v);
            if (!sameVertex(cull.vertices[at], plain.vertices[at]))
                return ::testing::AssertionFailure()
                       << "vertex " << v << " of draw item " << k << " is at (" << cull.vertices[at].position.x << ", "
                       << cull.vertices[at].position.y << ") where the plain form's is at (" << plain.vertices[at].position.x
                       << ", " << plain.vertices[at].position.y << ")";
        }
    }
    // The sky, drawn first, must reach every cell no opaque quad paints in
    // full, once; elsewhere the rows paint over it.
    if (vertices.size() < 4)
        return ::testing::AssertionSuccess();
    const int width = DrawingSpace::Width, height = DrawingSpace::Height;
    std::vector<int> skyOver(static_cast<std::size_t>(width * height), 0);
    for (std::size_t v = 0; v + 3 < cull.sky.size(); v += 4)
    {
        const sf::Vector2f a = cull.sky[v].position, c = cull.sky[v + 2].position;
        if (a.x < 0.f || a.y < 0.f || c.x > width || c.y > height || a.x >= c.x || a.y >= c.y || a.x != std::floor(a.x) ||
            a.y != std::floor(a.y) || c.x != std::floor(c.x) || c.y != std::floor(c.y))
            return ::testing::AssertionFailure() << "sky piece from (" << a.x << ", " << a.y << ") to (" << c.x << ", " << c.y
                                                 << ") is not whole cells of the view";
        for (int y = static_cast<int>(a.y); y < static_cast<int>(c.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(c.x); ++x)
                ++skyOver[static_cast<std::size_t>(y * width + x)];
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int over = skyOver[static_cast<std::size_t>(y * width + x)];
            if (over > 1 || (over == 0 && !plain.covered(x, y)))
                return ::testing::AssertionFailure() << "the sky is drawn " << over << " times over cell (" << x << ", " << y
                                                     << ")" << (plain.covered(x, y) ? "" : ", which nothing paints later");
        }
    return ::testing::AssertionSuccess();
}

/// One row quad of a hand-made view, named by a letter.
struct Quad
{
    char name;
    float left, top, right, bottom;
    sf::Uint8 alpha;
};

/// A hand-made view: rows far to near; an empty row stands for a sprite.
struct Case
{
    const char* what;
    std::vector<std::vector<Quad>> rows;
    const char* sent; ///< per draw call: the quads sent, '~' before a blended row, '*' for a sprite
};

/// The view's vertex list and draw list, quads named through their red.
void buildView(const Case& c, std::vector<sf::Vertex>& vertices, std::vector<ViewBuilder::DrawItem>& items)
{
    for (int k = 0; k < 4; ++k) // the sky quad comes first and is never part of a row
        vertices.emplace_back(sf::Vector2f(0.f, 0.f), sf::Color::White);
    for (const auto& row : c.rows)
    {
        if (row.empty())
        {
            items.push_back(ViewBuilder::DrawItem{0, 0, spriteStandIn()});
            continue;
        }
        const int first = static_cast<int>(vertices.size());
        for (const Quad& q : row)
        {
            const sf::Color colour(static_cast<sf::Uint8>(q.name), 0, 255, q.alpha);
            vertices.emplace_back(sf::Vector2f(q.left, q.top), colour);
            vertices.emplace_back(sf::Vector2f(q.right, q.top), colour);
            vertices.emplace_back(sf::Vector2f(q.right, q.bottom), colour);
            vertices.emplace_back(sf::Vector2f(q.left, q.bottom), colour);
        }
        items.push_back(ViewBuilder::DrawItem{first, static_cast<int>(vertices.size()) - first, nullptr});
    }
}

/// What the cull sends, written as in Case::sent.
std::string sentOf(const OcclusionCull& cull)
{
    std::string text;
    for (std::size_t k = 0; k < cull.items.size(); ++k)
    {
        const ViewBuilder::DrawItem& item = cull.items[k];
        if (!text.empty())
            text += ' ';
        if (item.animation)
        {
            text += '*';
            continue;
        }
        if (cull.blended[k])
            text += '~';
        for (int v = item.first; v < item.first + item.count; v += 4)
            text += static_cast<char>(cull.vertices[static_cast<std::size_t>(v)].color.r);
    }
    return text;
}

TEST(OcclusionCull, SendsOnlyWhatLaterOpaqueQuadsDoNotHide)
{
    const Case cases[] = {
        {"a nearer opaque quad hides a far one", {{{'a', 10, 10, 20, 20, 255}}, {{'b', 5, 5, 25, 25, 255}}}, "b"},
        {"a quad reaching past it stays", {{{'a', 10, 10, 30, 20, 255}}, {{'b', 5, 5, 25, 25, 255}}}, "a b"},
        {"two nearer quads hide it together",
         {{{'a', 10, 10, 20, 20, 255}}, {{'b', 0, 0, 15, 30, 255}, {'c', 15, 0, 30, 30, 255}}},
         "bc"},
        {"a cell only partly covered keeps it: the edge at 20.5 leaves cell 20 open",
         {{{'a', 10, 10, 20, 20, 255}}, {{'b', 5, 5, 20.5f, 25, 255}}},
         "a b"},
        {"whole edges one cell beyond it on every side hide it",
         {{{'a', 10, 10, 20, 20, 255}}, {{'b', 9, 9, 21, 21, 255}}},
         "b"},
        {"a fractional left edge leaves its cell open", {{{'a', 10, 10, 20, 20, 255}}, {{'b', 9.5f, 9, 21, 21, 255}}}, "a b"},
        {"a fractional top edge leaves its cell open", {{{'a', 10, 10, 20, 20, 255}}, {{'b', 9, 9.5f, 21, 21, 255}}}, "a b"},
        {"fractional left and top edges touch only the cells they lie in",
         {{{'a', 10.5f, 10.5f, 20, 20, 255}}, {{'b', 10, 10, 21, 21, 255}}},
         "b"},
        {"a translucent quad hides nothing and its row is blended",
         {{{'a', 10, 10, 20, 20, 255}}, {{'b', 5, 5, 25, 25, 16}}},
         "a ~b"},
        {"a translucent quad under an opaque one goes, and its row with it",
         {{{'a', 10, 10, 20, 20, 16}}, {{'b', 5, 5, 25, 25, 255}}},
         "b"},
        {"within a row, later quads hide earlier ones", {{{'a', 10, 10, 20, 20, 255}, {'b', 5, 5, 25, 25, 255}}}, "b"},
        {"a later quad never hides a later-drawn one", {{{'b', 5, 5, 25, 25, 255}, {'a', 10, 10, 20, 20, 255}}}, "ba"},
        {"quads wholly outside the view go", {{{'a', 10, 401, 20, 420, 255}, {'b', -30, 10, -1, 20, 255}}}, ""},
        {"quads ending a fraction before the view go",
         {{{'a', -5, 10, -0.5f, 20, 255}, {'b', 10, -5, 20, -0.25f, 255}}},
         ""},
        {"a quad on the view's edge stays", {{{'a', 10, 400, 20, 420, 255}}}, "a"},
        {"sprites keep their places between the rows",
         {{{'a', 10, 10, 20, 20, 255}}, {}, {{'b', 30, 30, 40, 40, 255}}, {}, {{'c', 5, 5, 25, 25, 255}}},
         "* b * c"},
        {"a floor lifted above its own bottom (Chaos) is still a rectangle",
         {{{'a', 10, 10, 20, 20, 255}}, {{'b', 5, 25, 25, 5, 255}}},
         "b"},
        // Behind a row that went wholly ('h', under 'w'), a row's samples are
        // first tested against the columns covered in all of the row's rows.
        {"behind a hidden row: covered columns go; the open column at the view's left edge and those past the "
         "cover keep what touches them, if only by a fraction or at a whole edge",
         {{{'e', -5, 10, 3, 20, 255},
           {'g', 1, 10, 5, 20, 255},
           {'a', 10, 10, 20, 20, 255},
           {'f', 30, 10, 35.5f, 20, 255},
           {'b', 30, 10, 40, 20, 255}},
          {{'h', 5, 5, 15, 15, 255}},
          {{'w', 0.5f, 0, 35, 100, 255}}},
         "egfb w"},
        {"behind a hidden row: a sample covered in its own rows, not in all of the row's, still goes",
         {{{'a', 10, 10, 20, 20, 255}, {'b', 40, 10, 50, 90, 255}},
          {{'h', 5, 5, 15, 15, 255}},
          {{'w', 0, 0, 35, 30, 255}}},
         "b w"},
        {"behind two hidden rows: a taller row is not judged by the columns of a shorter one",
         {{{'d', 10, 10, 20, 90, 255}},
          {{'c', 10, 10, 20, 20, 255}},
          {{'h', 5, 5, 15, 15, 255}},
          {{'w', 0, 0, 35, 30, 255}}},
         "d w"},
        {"the same after a row that showed: columns found for shorter rows before it do not carry over",
         {{{'d', 10, 10, 20, 90, 255}},
          {{'z', 5, 5, 15, 15, 255}},
          {{'y', 100, 100, 110, 110, 255}},
          {{'c', 10, 10, 20, 20, 255}},
          {{'h', 5, 5, 15, 15, 255}},
          {{'w', 0, 0, 35, 30, 255}}},
         "d y w"},
        {"behind a hidden row: a corner that is not a number reaches across the view, as it does elsewhere, "
         "even in a row whose other corners are all out of view",
         {{{'o', 10, 500, 20, 520, 255}, {'n', 10, 500, 20, NAN, 255}},
          {{'h', 5, 5, 15, 15, 255}},
          {{'w', 0, 0, 35, 30, 255}}},
         "n w"},
        {"behind two hidden rows: a quad reaching above the rows of the row before it is tested on its own",
         {{{'e', 10, 5, 20, 25, 255}},
          {{'c', 10, 17, 20, 25, 255}},
          {{'h', 5, 17, 15, 25, 255}},
          {{'w', 0, 15, 35, 30, 255}}},
         "e w"},
        {"behind two hidden rows: a quad whose top edge lies on the first row of the row before it touches the row "
         "above, which is open",
         {{{'e', 10, 16, 20, 25, 255}},
          {{'c', 10, 17, 20, 25, 255}},
          {{'h', 5, 17, 15, 25, 255}},
          {{'w', 0, 16, 35, 30, 255}}},
         "e w"},
        {"behind a hidden row: a row out of view goes, a translucent quad that shows blends its row",
         {{{'t', 100, 10, 110, 20, 16}},
          {{'o', 10, 500, 20, 520, 255}},
          {{'h', 5, 5, 15, 15, 255}},
          {{'w', 0, 0, 35, 30, 255}}},
         "~t w"},
    };
    OcclusionCull cull;
    for (const Case& c : cases)
    {
        std::vector<sf::Vertex> vertices;
        std::vector<ViewBuilder::DrawItem> items;
        buildView(c, vertices, items);
        const std::vector<sf::Vertex> before = vertices;
        EXPECT_TRUE(sendsAsPlain(cull, vertices, items)) << c.what;
        EXPECT_EQ(sentOf(cull), c.sent) << c.what;
        int quads = 0;
        for (const auto& row : c.rows)
            quads += static_cast<int>(row.size());
        EXPECT_EQ(cull.quadsKept + cull.quadsCulled, quads) << c.what;
        for (std::size_t k = 0; k < vertices.size(); ++k)
            ASSERT_EQ(std::memcmp(&vertices[k].position, &before[k].position, sizeof(sf::Vector2f)), 0)
                << "the view's own list stays as built";
    }
}

/// Where a tall quad is sent: its first and third corners' y, as sent.
struct Cut
{
    const char* what;
    std::vector<std::vector<Quad>> rows; ///< the quad 'a' and what is drawn after it
    float sentTop, sentBottom;           ///< corner 0's and corner 2's y as sent
    int quadsCut;
};

TEST(OcclusionCull, CutsTallQuadsToTheRowsThatCanShow)
{
    const Cut cuts[] = {
        {"covered below row 40: cut there, the fractional top kept",
         {{{'a', 10, 10.5f, 20, 300.25f, 255}}, {{'b', 0, 40, 30, 400, 255}}},
         10.5f, 40, 1},
        {"covered above and below: both cut on whole cells",
         {{{'a', 10, 0.5f, 20, 300, 255}}, {{'b', 0, 0, 30, 100, 255}, {'c', 0, 200, 30, 400, 255}}},
         100, 200, 1},
        {"a fractional cover edge leaves its cell open",
         {{{'a', 10, 10, 20, 300, 255}}, {{'b', 0, 40.5f, 30, 400, 255}}},
         10, 41, 1},
        {"one column open all the way down: nothing to cut",
         {{{'a', 10, 10, 20, 300, 255}}, {{'b', 0, 40, 15, 400, 255}}},
         10, 300, 0},
        {"a translucent cover cuts nothing", {{{'a', 10, 10, 20, 300, 255}}, {{'b', 0, 40, 30, 400, 16}}}, 10, 300, 0},
        {"a short quad is cut too", {{{'a', 10, 10, 20, 35, 255}}, {{'b', 0, 20, 30, 400, 255}}}, 10, 20, 1},
        {"a quad within one row of cells goes whole", {{{'a', 10, 20.25f, 20, 20.75f, 255}}, {{'b', 0, 21, 30, 400, 255}}},
         20.25f, 20.75f, 0},
        {"nothing in front: sent whole, even past the view's edge", {{{'a', 10, 350.5f, 20, 500, 255}}}, 350.5f, 500, 0},
        {"reaching past the view and covered on it: cut", {{{'a', 10, 10, 20, 500, 255}}, {{'b', 0, 40, 30, 400, 255}}}, 10, 40, 1},
        {"a turned-over ground quad (Chaos) stays turned over",
         {{{'a', 10, 300, 20, 10, 255}}, {{'b', 0, 40, 30, 400, 255}}},
         40, 10, 1},
        {"a translucent tall quad is cut too", {{{'a', 10, 10, 20, 300, 16}}, {{'b', 0, 40, 30, 400, 255}}}, 10, 40, 1},
    };
    OcclusionCull cull;
    for (const Cut& c : cuts)
    {
        std::vector<sf::Vertex> vertices;
        std::vector<ViewBuilder::DrawItem> items;
        buildView(Case{c.what, c.rows, ""}, vertices, items);
        EXPECT_TRUE(sendsAsPlain(cull, vertices, items)) << c.what;
        const sf::Vertex* a = nullptr;
        for (const ViewBuilder::DrawItem& item : cull.items)
            for (int v = item.first; v < item.first + item.count; v += 4)
                if (cull.vertices[static_cast<std::size_t>(v)].color.r == 'a')
                    a = &cull.vertices[static_cast<std::size_t>(v)];
        ASSERT_NE(a, nullptr) << c.what;
        const Quad& built = c.rows[0][0];
        EXPECT_EQ(a[0].position, sf::Vector2f(built.left, c.sentTop)) << c.what;
        EXPECT_EQ(a[1].position, sf::Vector2f(built.right, c.sentTop)) << c.what;
        EXPECT_EQ(a[2].position, sf::Vector2f(built.right, c.sentBottom)) << c.what;
        EXPECT_EQ(a[3].position, sf::Vector2f(built.left, c.sentBottom)) << c.what;
        EXPECT_EQ(cull.quadsCut, c.quadsCut) << c.what;
    }

    // A quad whose corners differ would not fill what is left of it as the
    // whole did: it goes whole.
    std::vector<sf::Vertex> vertices;
    std::vector<ViewBuilder::DrawItem> items;
    buildView(Case{"", {{{'a', 10, 10, 20, 300, 255}}, {{'b', 0, 40, 30, 400, 255}}}, ""}, vertices, items);
    vertices[4 + 2].texCoords = sf::Vector2f(1.f, 0.f);
    EXPECT_TRUE(sendsAsPlain(cull, vertices, items));
    EXPECT_EQ(cull.quadsCut, 0);
    vertices[4 + 2].texCoords = sf::Vector2f(0.f, 0.f);
    vertices[4 + 3].color.g = 1;
    EXPECT_TRUE(sendsAsPlain(cull, vertices, items));
    EXPECT_EQ(cull.quadsCut, 0);
}

// The sky goes only to the rows that show it, not down to each column's
// lowest open cell: a wall across the view between a strip of sky at the top
// and one seen through a gap far below takes none of it, and neither does
// the ground under the gap.
TEST(OcclusionCull, SkipsTheSkyBehindAWallAboveAGap)
{
    std::vector<sf::Vertex> vertices;
    std::vector<ViewBuilder::DrawItem> items;
    buildView(Case{"", {{{'w', 0, 10, 640, 300, 255}, {'g', 0, 310, 640, 400, 255}}}, ""}, vertices, items);
    OcclusionCull cull;
    ASSERT_TRUE(sendsAsPlain(cull, vertices, items));
    int skyCells = 0;
    for (std::size_t v = 0; v + 3 < cull.sky.size(); v += 4)
        skyCells += static_cast<int>((cull.sky[v + 1].position.x - cull.sky[v].position.x) *
                                     (cull.sky[v + 2].position.y - cull.sky[v].position.y));
    EXPECT_EQ(skyCells, 640 * (10 + 10)) << "the open rows 0 to 9 and 300 to 309, and nothing else";
    EXPECT_EQ(cull.sky.size(), 2u * 4u) << "one piece for each strip";
}

// The same choice as the plain form's over made-up views where the edge
// cases lie close together: the quads of a view take their edges from a few
// lines on half cells, so that edges meet, near walls hide nearly all of the
// rows behind them (which are then tested against the band), and a farther
// row ends just above or below where a nearer one does. Some quads are
// translucent, turned over (as Chaos turns the ground) or have corners that
// differ; sprites come between the rows.
TEST(OcclusionCull, SendsWhatItsPlainFormSendsOverMadeUpViews)
{
    std::mt19937 random(5);
    OcclusionCull cull;
    for (int k = 0; k < 3000; ++k)
    {
        std::vector<float> lines(3 + random() % 6);
        for (float& line : lines)
            line = static_cast<float>(random() % 160) / 2.f - 8.f; // -8 to 71.5
        const auto line = [&]() { return lines[random() % lines.size()]; };
        std::vector<sf::Vertex> vertices(4, sf::Vertex(sf::Vector2f(0.f, 0.f), sf::Color::White)); // the sky quad
        std::vector<ViewBuilder::DrawItem> items;
        for (unsigned rows = 2 + random() % 10; rows > 0; --rows)
        {
            if (random() % 8 == 0)
                items.push_back(ViewBuilder::DrawItem{0, 0, spriteStandIn()});
            const int first = static_cast<int>(vertices.size());
            for (unsigned quads = 1 + random() % 12; quads > 0; --quads)
            {
                float left = line(), right = line(), top = line(), bottom = line();
                if (left > right)
                    std::swap(left, right);
                if ((top > bottom) != (random() % 6 == 0))
                    std::swap(top, bottom);
                const sf::Color colour(static_cast<sf::Uint8>(random()), 0, 255, random() % 6 == 0 ? 16 : 255);
                vertices.emplace_back(sf::Vector2f(left, top), colour);
                vertices.emplace_back(sf::Vector2f(right, top), colour);
                vertices.emplace_back(sf::Vector2f(right, bottom), colour);
                vertices.emplace_back(sf::Vector2f(left, bottom), colour);
                if (random() % 10 == 0)
                    vertices.back().texCoords = sf::Vector2f(1.f, 0.f);
            }
            items.push_back(ViewBuilder::DrawItem{first, static_cast<int>(vertices.size()) - first, nullptr});
        }
        ASSERT_TRUE(sendsAsPlain(cull, vertices, items)) << "made-up view " << k;
    }
}

/// A view of the game: where the hero stands and looks, in which realm, and
/// the phase of the Chaos waves.
struct GameView
{
    const char* name;
    sf::Vector2f position;
    float heading;
    int realm;
    float phase;
};

// The same choice as the plain form's over the game's own views: the places
// of the drawn benchmarks, then seeded random ones all over the level, with
// sprites put in between rows here and there (what the fast cull carries from
// row to row must pass over them).
TEST(OcclusionCull, SendsWhatItsPlainFormSendsOverGameViews)
{
    // The level and its models come with a world, whose textures need the display.
    TestGame& game = TestGame::shared();
    auto attempt = game.startAttempt(2);
    for (long frame = 1; frame <= 20; ++frame) // creatures take their cells
        attempt->runFrame(0, sf::milliseconds(16 * frame));
    World& world = *attempt->world;

    std::vector<GameView> views;
    for (const BenchPlace& place : BenchPlaces)
        views.push_back({place.name, place.position, place.heading, place.realm, 3.f});
    std::mt19937 random(23);
    std::uniform_real_distribution<float> place(0.f, static_cast<float>(World::MapUnits)), heading(0.f, 6.2832f),
        phase(0.f, 200.f);
    for (int k = 0; k < 300; ++k)
        views.push_back(GameView{"random", sf::Vector2f(place(random), place(random)), heading(random),
                                 static_cast<int>(random() % 3), phase(random)});

    // And leaving out the quads that hold none of a target's samples: four
    // as OpenGL places them, each turned over too, and the pixels' middles.
    const std::vector<sf::Vector2f> fourSamples = {{0.5f, 0.5f},     {0.375f, 0.125f}, {0.375f, 0.875f},
                                                   {0.875f, 0.375f}, {0.875f, 0.625f}, {0.125f, 0.625f},
                                                   {0.125f, 0.375f}, {0.625f, 0.875f}, {0.625f, 0.125f}};
    int missedSamples = 0; // quads left out for that alone
    OcclusionCull cull;
    for (std::size_t k = 0; k < views.size(); ++k)
    {
        const GameView& view = views[k];
        world.heroAsPlaced.position = view.position;
        world.heroAsPlaced.heading = view.heading;
        attempt->hero->realm = view.realm;
        world.phase = view.phase;
        attempt->view.build(world);
        std::vector<ViewBuilder::DrawItem> items = attempt->view.items;
        if (k >= 4)
            for (unsigned sprites = random() % 4; sprites > 0; --sprites)
                items.insert(items.begin() + static_cast<long>(random() % (items.size() + 1)),
                             ViewBuilder::DrawItem{0, 0, spriteStandIn()});
        ASSERT_TRUE(sendsAsPlain(cull, attempt->view.vertices, items))
            << view.name << " view " << k << " at (" << view.position.x << ", " << view.position.y << "), heading "
            << view.heading << ", realm " << view.realm << ", phase " << view.phase;
        const int culled = cull.quadsCulled;
        ASSERT_TRUE(sendsAsPlain(cull, attempt->view.vertices, items, fourSamples))
            << view.name << " view " << k << " with four samples";
        missedSamples += cull.quadsCulled - culled;
    }
    EXPECT_GT(missedSamples, 1000);
}

} // namespace
