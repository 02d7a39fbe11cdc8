#include "TestGame.h"
#include "assets/Animation.h"
#include "world/OcclusionCull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <string>
#include <vector>

namespace
{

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
void buildView(const Case& c, std::vector<sf::Vertex>& vertices, std::vector<ViewBuilder::DrawItem>& items,
               Animation* sprite)
{
    for (int k = 0; k < 4; ++k) // the sky quad comes first and is never part of a row
        vertices.emplace_back(sf::Vector2f(0.f, 0.f), sf::Color::White);
    for (const auto& row : c.rows)
    {
        if (row.empty())
        {
            items.push_back(ViewBuilder::DrawItem{0, 0, sprite});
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
        {"behind a hidden row: a row out of view goes, a translucent quad that shows blends its row",
         {{{'t', 100, 10, 110, 20, 16}},
          {{'o', 10, 500, 20, 520, 255}},
          {{'h', 5, 5, 15, 15, 255}},
          {{'w', 0, 0, 35, 30, 255}}},
         "~t w"},
    };
    Animation sprite(123, 32, 64, 2.0f, false, -1, -1, TestGame::shared().resources);
    OcclusionCull cull;
    for (const Case& c : cases)
    {
        std::vector<sf::Vertex> vertices;
        std::vector<ViewBuilder::DrawItem> items;
        buildView(c, vertices, items, &sprite);
        const std::vector<sf::Vertex> before = vertices;
        cull.plan(vertices, items);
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
        {"a short quad goes whole", {{{'a', 10, 10, 20, 35, 255}}, {{'b', 0, 20, 30, 400, 255}}}, 10, 35, 0},
        {"nothing in front: sent whole, even past the view's edge", {{{'a', 10, 350.5f, 20, 500, 255}}}, 350.5f, 500, 0},
        {"reaching past the view and covered on it: cut", {{{'a', 10, 10, 20, 500, 255}}, {{'b', 0, 40, 30, 400, 255}}}, 10, 40, 1},
        {"a turned-over ground quad (Chaos) stays turned over",
         {{{'a', 10, 300, 20, 10, 255}}, {{'b', 0, 40, 30, 400, 255}}},
         40, 10, 1},
        {"a translucent tall quad is cut too", {{{'a', 10, 10, 20, 300, 16}}, {{'b', 0, 40, 30, 400, 255}}}, 10, 40, 1},
    };
    Animation sprite(123, 32, 64, 2.0f, false, -1, -1, TestGame::shared().resources);
    OcclusionCull cull;
    for (const Cut& c : cuts)
    {
        std::vector<sf::Vertex> vertices;
        std::vector<ViewBuilder::DrawItem> items;
        buildView(Case{c.what, c.rows, ""}, vertices, items, &sprite);
        cull.plan(vertices, items);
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
    buildView(Case{"", {{{'a', 10, 10, 20, 300, 255}}, {{'b', 0, 40, 30, 400, 255}}}, ""}, vertices, items, &sprite);
    vertices[4 + 2].texCoords = sf::Vector2f(1.f, 0.f);
    cull.plan(vertices, items);
    EXPECT_EQ(cull.quadsCut, 0);
    vertices[4 + 2].texCoords = sf::Vector2f(0.f, 0.f);
    vertices[4 + 3].color.g = 1;
    cull.plan(vertices, items);
    EXPECT_EQ(cull.quadsCut, 0);
}

} // namespace
