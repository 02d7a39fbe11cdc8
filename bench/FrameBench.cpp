// CPU cost of a frame apart from the GPU: the whole frame's steps with the
// view's vertex building, with many creatures and effects, and its heap use.
// Then the drawn frame in a real window under the machine's OpenGL, sent
// exactly and through the occlusion cull side by side, the cull's own CPU
// cost, and a software rasteriser's picture at 640 x 400 and its enlargements.
#include "BenchPlaces.h"

#include "app/Attempt.h"
#include "app/Game.h"
#include "app/HookedRenderWindow.h"
#include "app/PictureEnlarger.h"
#include "app/InputState.h"
#include "app/RunAssets.h"
#include "app/StepClock.h"
#include "world/DrawingSpace.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>
#include <cstdlib>
#include <memory>
#include <new>

namespace
{
std::atomic<long> allocations{0};
} // namespace

// Counting every allocation of the process; the frees pair with these mallocs.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

/// The run's objects, made once for all benchmarks.
RunAssets& run()
{
    static RunAssets instance;
    return instance;
}

/// An attempt whose hero cannot die, with `creatures` bats around it and
/// `effects` long-lived orbs in view; with `whereTheyFit`, only those of them
/// that stand on open floor.
std::unique_ptr<Attempt> crowdedAttempt(int creatures, int effects, sf::Vector2f place = Qorv::Hero::StartPosition,
                                        float heading = 0.f, int realm = Darkness, bool whereTheyFit = false)
{
    auto attempt = run().startAttempt(1, Submission::Exact);
    for (float& life : attempt->hero->life)
        life = 1e9f;
    attempt->hero->position = place;
    attempt->hero->heading = heading;
    attempt->hero->realm = realm;
    const sf::Vector2f hero = attempt->hero->position;
    const World& world = *attempt->world;
    const auto fits = [&](const sf::Vector3f& p) {
        return !whereTheyFit || isPassable(world.tiles[static_cast<std::size_t>(World::tileIndex(p.x, p.z))], Darkness);
    };
    for (int k = 0; k < creatures; ++k)
    {
        const float angle = static_cast<float>(k) * 0.7f, radius = 30.f + static_cast<float>(k % 40) * 5.f;
        const sf::Vector3f p(hero.x + radius * std::sin(angle), 8.f, hero.y - radius * std::cos(angle));
        if (fits(p))
            attempt->enemies->spawnAt(p, Wisp);
    }
    for (int k = 0; k < effects; ++k)
    {
        const sf::Vector3f p(hero.x - 60.f + static_cast<float>(k % 20) * 6.f, 5.f, hero.y - 20.f - static_cast<float>(k / 20) * 12.f);
        if (!fits(p))
            continue;
        const int id = attempt->particles->spawn(p, Orb, 1000000000);
        attempt->world->markEffect(p.x, p.z, id);
    }
    return attempt;
}

/// Arguments: creatures; with the occlusion cull (1) or without (0).
void BM_WholeFrame(benchmark::State& state)
{
    auto attempt = crowdedAttempt(static_cast<int>(state.range(0)), 200);
    const bool culled = state.range(1) == 1;
    World& world = *attempt->world;
    long frame = 1;
    for (int k = 0; k < 30; ++k) // settle: first updates, creature registration
        attempt->runFrame(0, StepClock::stepTime(frame++));
    const long before = allocations.load();
    long frames = 0;
    double cullSeconds = 0.0;
    for (auto _ : state)
    {
        attempt->runFrame(ActTurnLeft, StepClock::stepTime(frame++));
        attempt->view.build(world);
        if (culled)
        {
            const auto start = std::chrono::steady_clock::now();
            attempt->view.cull.plan(attempt->view.vertices, attempt->view.items);
            cullSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        ++frames;
    }
    if (culled)
        state.counters["cull us"] = cullSeconds * 1e6 / static_cast<double>(frames);
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["creatures"] = static_cast<double>(attempt->enemies->creatures.size());
    state.counters["vertices"] = static_cast<double>(attempt->view.vertices.size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeFrame)
    ->Args({1, 0})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMicrosecond);

/// The view's vertex building alone, at the start place and at the densest
/// place of the level found by a scan.
void BM_ViewBuild(benchmark::State& state)
{
    auto attempt = crowdedAttempt(0, 0);
    attempt->enemies->creatures.clear();
    World& world = *attempt->world;
    world.place(StepClock::stepTime(1));
    if (state.range(0) == 1)
    {
        const float cell = static_cast<float>(World::CellUnits);
        std::size_t most = 0;
        sf::Vector2f best = world.heroAsPlaced.position;
        float bestHeading = 0.f;
        for (int row = 184; row < 255; row += 3)
            for (int column = 1; column < 95; column += 3)
                for (float heading : {0.f, 1.57f, 3.14f, 4.71f})
                {
                    world.heroAsPlaced.position = sf::Vector2f(column * cell + cell / 2.f, row * cell + cell / 2.f);
                    world.heroAsPlaced.heading = heading;
                    attempt->view.build(world);
                    if (attempt->view.vertices.size() > most)
                    {
                        most = attempt->view.vertices.size();
                        best = world.heroAsPlaced.position;
                        bestHeading = heading;
                    }
                }
        world.heroAsPlaced.position = best;
        world.heroAsPlaced.heading = bestHeading;
        state.SetLabel("densest view");
    }
    else
    {
        state.SetLabel("start place");
    }
    for (auto _ : state)
        attempt->view.build(world);
    state.counters["samples"] = attempt->view.samplesVisited;
    state.counters["vertices"] = static_cast<double>(attempt->view.vertices.size());
}
BENCHMARK(BM_ViewBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// An attempt at `place` with 100 creatures and 200 effects, as the drawn benchmarks use.
std::unique_ptr<Attempt> attemptAt(const BenchPlace& place)
{
    auto attempt = crowdedAttempt(100, 200, place.position, place.heading, place.realm, true);
    long frame = 1;
    for (int k = 0; k < 30; ++k)
        attempt->runFrame(0, StepClock::stepTime(frame++));
    for (float& life : attempt->hero->life)
        life = 1.f; // the triangle at its usual size
    return attempt;
}

/// The game's window as it makes it, without the frame cap, so that a frame
/// costs what it costs.
sf::RenderWindow& window()
{
    static sf::RenderWindow instance(sf::VideoMode(DrawingSpace::Width, DrawingSpace::Height, 32), "Velmora", sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close,
                                     sf::ContextSettings(0, 0, 8, 1, 1, sf::ContextSettings::Default, false));
    return instance;
}

/// One drawn frame in the real window: the place step, the view, the overlay,
/// display, and glFinish so that the rasteriser's work is inside the time.
double drawnFrameSeconds(Attempt& attempt, sf::RenderWindow& target, long frame, Submission submission)
{
    const auto start = std::chrono::steady_clock::now();
    attempt.world->place(StepClock::stepTime(frame));
    attempt.view.render(*attempt.world, target, run().shaders.terrain, run().shaders.sky, submission);
    attempt.hud->draw(target);
    target.display();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Both submissions side by side at one place: each iteration draws the frame
/// exactly, then through the occlusion cull, so that both see the same load on
/// a shared machine. Counters: the median milliseconds of each and their ratio.
void BM_DrawnFrame(benchmark::State& state)
{
    const BenchPlace& place = BenchPlaces[state.range(0)];
    sf::RenderWindow& target = window();
    auto attempt = attemptAt(place);
    long frame = 100;
    std::vector<double> exact, culled;
    for (auto _ : state)
    {
        exact.push_back(drawnFrameSeconds(*attempt, target, frame++, Submission::Exact));
        culled.push_back(drawnFrameSeconds(*attempt, target, frame++, Submission::OcclusionCulled));
    }
    state.counters["exact ms"] = median(exact) * 1000.0;
    state.counters["culled ms"] = median(culled) * 1000.0;
    state.counters["culled/exact"] = median(culled) / median(exact);
    state.counters["quads sent"] = attempt->view.cull.quadsKept;
    state.counters["quads culled"] = attempt->view.cull.quadsCulled;
    state.counters["quads cut"] = attempt->view.cull.quadsCut;
    state.counters["creatures"] = static_cast<double>(attempt->enemies->creatures.size());
    state.counters["effects"] = static_cast<double>(attempt->particles->animations.size());
    state.SetLabel(std::string(place.name) + " (" + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")");
}
BENCHMARK(BM_DrawnFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

/// The window as the game makes it on a software rasteriser (without samples).
sf::RenderWindow& softwareWindow()
{
    static sf::RenderWindow instance(sf::VideoMode(DrawingSpace::Width, DrawingSpace::Height, 32), "Velmora",
                                     sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close,
                                     Game::windowSettings(true));
    return instance;
}

/// The window at `size` showing the picture as the game does there, and the time
/// to enlarge the finished picture into it and show it.
double enlargementSeconds(PictureEnlarger& enlarger, sf::RenderWindow& target, sf::Vector2u size, bool keepShape)
{
    if (target.getSize() != size)
        target.setSize(size);
    const sf::Vector2f picture(static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height));
    sf::View view(sf::FloatRect(sf::Vector2f(0.f, 0.f), picture));
    view.setViewport(Qorv::HookedRenderWindow::shapedViewport(size, picture, keepShape));
    target.setView(view);
    const auto start = std::chrono::steady_clock::now();
    if (keepShape)
        target.clear(sf::Color::Black);
    enlarger.present(target, run().shaders.enlarge);
    target.display();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A software rasteriser's picture at each place as the game draws it, with
/// the attempt's own creatures: the
/// picture at 640 x 400 with its samples through the occlusion cull, then
/// enlarged into the window at 640 x 400, "double" and full screen on
/// 1920 x 1080. Counters: the median milliseconds of each part.
void BM_SoftwarePicture(benchmark::State& state)
{
    const BenchPlace& place = BenchPlaces[state.range(0)];
    sf::RenderWindow& target = softwareWindow();
    PictureEnlarger enlarger;
    if (!enlarger.create(Game::PictureSamples))
    {
        state.SkipWithError("no offscreen picture");
        return;
    }
    // The attempt as the game starts it, without the crowds of the other
    // drawn benchmarks: what a player sees standing there.
    auto attempt = crowdedAttempt(0, 0, place.position, place.heading, place.realm);
    long frame = 1;
    for (int k = 0; k < 30; ++k)
        attempt->runFrame(0, StepClock::stepTime(frame++));
    for (float& life : attempt->hero->life)
        life = 1.f;
    const struct
    {
        const char* name;
        sf::Vector2u size;
        bool keepShape;
    } sizes[] = {{"640x400 ms", {640, 400}, false}, {"double ms", {1280, 800}, false},
                 {"full ms", {1920, 1080}, true}};
    std::vector<double> picture, enlarged[3];
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        attempt->world->place(StepClock::stepTime(frame++));
        sf::RenderTarget& canvas = enlarger.begin();
        attempt->view.render(*attempt->world, canvas, run().shaders.terrain, run().shaders.sky, Submission::OcclusionCulled);
        attempt->hud->draw(canvas);
        enlarger.picture.display();
        glFinish();
        picture.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        for (int k = 0; k < 3; ++k)
            enlarged[k].push_back(enlargementSeconds(enlarger, target, sizes[k].size, sizes[k].keepShape));
    }
    state.counters["picture ms"] = median(picture) * 1000.0;
    for (int k = 0; k < 3; ++k)
        state.counters[sizes[k].name] = median(enlarged[k]) * 1000.0;
    state.SetLabel(place.name);
}
BENCHMARK(BM_SoftwarePicture)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

/// The occlusion cull alone, on the view of each place as built.
void BM_OcclusionCull(benchmark::State& state)
{
    const BenchPlace& place = BenchPlaces[state.range(0)];
    auto attempt = attemptAt(place);
    World& world = *attempt->world;
    world.place(StepClock::stepTime(100));
    attempt->view.build(world);
    // The fastest run too: on a shared machine the mean says more about the neighbours.
    double best = 1e9;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        attempt->view.cull.plan(attempt->view.vertices, attempt->view.items);
        best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["best us"] = best;
    state.SetLabel(place.name);
    state.counters["quads sent"] = attempt->view.cull.quadsKept;
    state.counters["quads culled"] = attempt->view.cull.quadsCulled;
    state.counters["quads cut"] = attempt->view.cull.quadsCut;
}
BENCHMARK(BM_OcclusionCull)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
