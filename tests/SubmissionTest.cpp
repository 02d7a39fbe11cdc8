#include "TestGame.h"
#include "app/Game.h"
#include "app/HookedRenderWindow.h"
#include "world/DrawingSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

/// A place set up for one picture, drawn in the 640 x 400 window and, where
/// `doubleSize` says so, in the 1280 x 800 one and full screen on 1920 x 1080
/// too (software filling is slow).
struct Scene
{
    const char* name;
    bool doubleSize;
    void (*setUp)(Attempt& attempt);
};

/// 100 wisps around the hero and 200 long-lived orbs in front of it.
void crowd(Attempt& attempt)
{
    const sf::Vector2f hero = attempt.hero->position;
    for (int k = 0; k < 100; ++k)
    {
        const float angle = static_cast<float>(k) * 0.7f, radius = 30.f + static_cast<float>(k % 40) * 5.f;
        attempt.enemies->spawnAt(sf::Vector3f(hero.x + radius * std::sin(angle), 8.f, hero.y - radius * std::cos(angle)),
                                 Wisp);
    }
    for (int k = 0; k < 200; ++k)
    {
        const sf::Vector3f p(hero.x - 60.f + static_cast<float>(k % 20) * 6.f, 5.f,
                             hero.y - 20.f - static_cast<float>(k / 20) * 12.f);
        attempt.world->markEffect(p.x, p.z, attempt.particles->spawn(p, Orb, 1000000000));
    }
}

const Scene scenes[] = {
    {"start-room", true, [](Attempt&) {}},
    {"crowd", false, crowd},
    {"chaos-standing-still", true, [](Attempt& a) { a.hero->realm = Chaos; }},
    {"shadow-walls", true,
     [](Attempt& a) {
         // Translucent pillars across the way, black pillars in front of some of them.
         World& world = *a.world;
         for (int column = 0; column < 12; ++column)
         {
             world.tiles[static_cast<std::size_t>(World::tileIndex(column * 32.f, 7900.f))] = 17;
             if (column % 3 == 0)
                 world.tiles[static_cast<std::size_t>(World::tileIndex(column * 32.f, 7950.f))] = 1;
         }
         a.hero->realm = Shadow;
     }},
    {"densest-view", false,
     [](Attempt& a) {
         // The view with the most row quads that the frame benchmark's scan finds.
         a.hero->position = sf::Vector2f(2928.f, 7920.f);
         a.hero->heading = 3.14f;
     }},
    {"life-triangle", false,
     [](Attempt& a) {
         a.hero->life[Darkness] = 1.0f;
         a.hero->life[Shadow] = 0.5f;
         a.hero->life[Chaos] = 0.25f;
     }},
};

/// The frame as it stands, drawn into `target` the given way.
sf::Image draw(TestGame& game, Attempt& attempt, sf::RenderTexture& target, Submission submission)
{
    target.clear(sf::Color::Magenta);
    attempt.view.render(*attempt.world, target, game.shaders.terrain, game.shaders.sky, submission);
    target.display();
    return target.getTexture().copyToImage();
}

int differingPixels(const sf::Image& a, const sf::Image& b)
{
    int count = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x)
            count += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
    return count;
}

TEST(Submission, OcclusionCulledAndExactDrawTheSamePixels)
{
    TestGame& game = TestGame::shared();
    // Both window sizes and full screen, always with the 640 x 400 view,
    // multisampled as the window is (it asks for 8 samples; Mesa's software
    // rasteriser gives 4).
    const sf::ContextSettings windowSettings(0, 0, 4);
    sf::RenderTexture small, large, full;
    const sf::Vector2f picture(static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height));
    ASSERT_TRUE(small.create(DrawingSpace::Width, DrawingSpace::Height, windowSettings));
    ASSERT_TRUE(large.create(2 * DrawingSpace::Width, 2 * DrawingSpace::Height, windowSettings));
    large.setView(sf::View(sf::FloatRect(sf::Vector2f(0.f, 0.f), picture)));
    // Full screen scales 2.7 times to 1728 x 1080, between bars.
    ASSERT_TRUE(full.create(1920, 1080, windowSettings));
    sf::View fullView(sf::FloatRect(sf::Vector2f(0.f, 0.f), picture));
    fullView.setViewport(Qorv::HookedRenderWindow::shapedViewport({1920, 1080}, picture, true));
    full.setView(fullView);

    int quadsJoined = 0;
    for (const Scene& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        auto attempt = game.startAttempt(2);
        scene.setUp(*attempt);
        for (long frame = 1; frame <= 20; ++frame) // creatures take their cells, Chaos waves move on
            attempt->runFrame(0, sf::milliseconds(16 * frame));

        for (sf::RenderTexture* target : {&small, &large, &full})
        {
            if (target != &small && !scene.doubleSize)
                continue;
            const sf::Image exact = draw(game, *attempt, *target, Submission::Exact);
            const sf::Image culled = draw(game, *attempt, *target, Submission::OcclusionCulled);
            EXPECT_EQ(differingPixels(exact, culled), 0) << target->getSize().x << " x " << target->getSize().y;
            if (const char* dir = std::getenv("VELMORA_SHOTS"))
            {
                const std::string stem = std::string(dir) + "/" + scene.name + "-" + std::to_string(target->getSize().x);
                exact.saveToFile(stem + "-exact.png");
                culled.saveToFile(stem + "-culled.png");
            }
        }

        // The sameness means something only if the occlusion cull did leave work out.
        const OcclusionCull& cull = attempt->view.cull;
        EXPECT_GT(cull.quadsCulled, 0);
        EXPECT_GT(cull.quadsCut, 0);
        int unblendedRows = 0;
        for (std::size_t k = 0; k < cull.items.size(); ++k)
            unblendedRows += !cull.items[k].animation && !cull.blended[k] ? 1 : 0;
        EXPECT_GT(unblendedRows, 0);
        // The sky is only drawn where it can show: at least the near ground covers some of it.
        float skyCells = 0.f;
        for (std::size_t v = 0; v + 3 < cull.sky.size(); v += 4)
            skyCells += (cull.sky[v + 1].position.x - cull.sky[v].position.x) *
                        (cull.sky[v + 2].position.y - cull.sky[v].position.y);
        EXPECT_LT(skyCells, 0.97f * DrawingSpace::Width * DrawingSpace::Height);
        // And only if rows were drawn from the palette, some quads sharing a colour.
        const ViewBuilder& view = attempt->view;
        EXPECT_GT(view.shaded.size(), 0u);
        EXPECT_LT(view.palette.points.size(), view.shaded.size() / 4);
        std::printf("%-22s %6d of %6d row quads sent (%5d cut), %3d of %3zu draw calls unblended, sky %3.0f %%, "
                    "%5zu quads in %5zu palette colours, %5d joined to a neighbour\n",
                    scene.name, cull.quadsKept, cull.quadsKept + cull.quadsCulled, cull.quadsCut, unblendedRows,
                    cull.items.size(), 100.f * skyCells / (DrawingSpace::Width * DrawingSpace::Height),
                    view.shaded.size() / 4, view.palette.points.size(), view.quadsJoined);
        quadsJoined += view.quadsJoined;
    }
    // And the joining of neighbouring quads was put to the test.
    EXPECT_GT(quadsJoined, 0);
}

// The culled rows are shaded flat, as their quads are one colour each; what
// is drawn after them, whose corners may differ, is shaded as usual: a quad
// from red to blue comes out red to blue, not in one colour.
TEST(Submission, WhatIsDrawnAfterTheCulledRowsIsShadedAsUsual)
{
    TestGame& game = TestGame::shared();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(DrawingSpace::Width, DrawingSpace::Height, sf::ContextSettings(0, 0, 4)));
    auto attempt = game.startAttempt(2);
    attempt->runFrame(0, sf::milliseconds(16));
    attempt->view.render(*attempt->world, target, game.shaders.terrain, game.shaders.sky, Submission::OcclusionCulled);
    ASSERT_GT(attempt->view.shaded.size(), 0u) << "the rows went through the palette";
    const float w = static_cast<float>(DrawingSpace::Width), h = static_cast<float>(DrawingSpace::Height);
    const sf::Vertex across[4] = {sf::Vertex(sf::Vector2f(0.f, 0.f), sf::Color::Red),
                                  sf::Vertex(sf::Vector2f(w, 0.f), sf::Color::Blue),
                                  sf::Vertex(sf::Vector2f(w, h), sf::Color::Blue),
                                  sf::Vertex(sf::Vector2f(0.f, h), sf::Color::Red)};
    target.draw(across, 4, sf::Quads, sf::RenderStates(sf::BlendNone));
    target.display();
    const sf::Color middle = target.getTexture().copyToImage().getPixel(DrawingSpace::Width / 2, DrawingSpace::Height / 2);
    EXPECT_GT(middle.r, 100);
    EXPECT_GT(middle.b, 100);
}

TEST(Submission, OcclusionCulledOnlyWhereTheRendererFillsOnTheCpu)
{
    const struct
    {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
        {"softpipe", true},
        {"SwiftShader Device (Subzero) (0x0000C0DE)", true},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false}, // no context to ask
    };
    for (const auto& c : cases)
        EXPECT_EQ(Game::isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

} // namespace
