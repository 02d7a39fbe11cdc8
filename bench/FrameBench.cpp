// CPU cost of a frame apart from the GPU: the whole frame's steps with the
// view's vertex building, with many creatures and effects, and its heap use.
#include "app/Attempt.h"
#include "app/InputState.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"

#include <SFML/Graphics/Shader.hpp>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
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
struct Run
{
    Run()
    {
        const std::string vertex = texts.getText(111);
        (void)terrain.loadFromMemory(vertex, texts.getText(112));
        (void)sky.loadFromMemory(vertex, texts.getText(120));
    }
    ResourceCache resources;
    TextCache texts;
    sf::Shader terrain;
    sf::Shader sky;
};

Run& run()
{
    static Run instance;
    return instance;
}

sf::Time frameTime(long n)
{
    return sf::microseconds(n * 16667);
}

/// An attempt whose hero cannot die, with `creatures` bats around it and
/// `effects` long-lived orbs in view.
std::unique_ptr<Attempt> crowdedAttempt(int creatures, int effects)
{
    auto attempt = std::make_unique<Attempt>(run().resources, run().texts, run().terrain, run().sky, 1);
    for (float& life : attempt->hero->life)
        life = 1e9f;
    const sf::Vector2f hero = attempt->hero->position;
    for (int k = 0; k < creatures; ++k)
    {
        const float angle = static_cast<float>(k) * 0.7f, radius = 30.f + static_cast<float>(k % 40) * 5.f;
        attempt->enemies->spawnAt(sf::Vector3f(hero.x + radius * std::sin(angle), 8.f, hero.y - radius * std::cos(angle)),
                                  Wisp);
    }
    for (int k = 0; k < effects; ++k)
    {
        const sf::Vector3f p(hero.x - 60.f + static_cast<float>(k % 20) * 6.f, 5.f, hero.y - 20.f - static_cast<float>(k / 20) * 12.f);
        const int id = attempt->particles->spawn(p, Orb, 1000000000);
        attempt->world->markEffect(p.x, p.z, id);
    }
    return attempt;
}

void BM_WholeFrame(benchmark::State& state)
{
    auto attempt = crowdedAttempt(static_cast<int>(state.range(0)), 200);
    long frame = 1;
    for (int k = 0; k < 30; ++k) // settle: first updates, creature registration
        attempt->runFrame(0, frameTime(frame++), nullptr);
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state)
    {
        attempt->runFrame(ActTurnLeft, frameTime(frame++), nullptr);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["creatures"] = static_cast<double>(attempt->enemies->creatures.size());
    state.counters["vertices"] = static_cast<double>(attempt->world->view.vertices.size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeFrame)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// The view's vertex building alone, at the start place and at the densest
/// place of the level found by a scan.
void BM_ViewBuild(benchmark::State& state)
{
    auto attempt = crowdedAttempt(0, 0);
    attempt->enemies->creatures.clear();
    World& world = *attempt->world;
    world.place(frameTime(1));
    if (state.range(0) == 1)
    {
        std::size_t most = 0;
        sf::Vector2f best = world.heroPosition;
        float bestHeading = 0.f;
        for (int row = 184; row < 255; row += 3)
            for (int column = 1; column < 95; column += 3)
                for (float heading : {0.f, 1.57f, 3.14f, 4.71f})
                {
                    world.heroPosition = sf::Vector2f(column * 32.f + 16.f, row * 32.f + 16.f);
                    world.heroHeading = heading;
                    world.view.build(world);
                    if (world.view.vertices.size() > most)
                    {
                        most = world.view.vertices.size();
                        best = world.heroPosition;
                        bestHeading = heading;
                    }
                }
        world.heroPosition = best;
        world.heroHeading = bestHeading;
        state.SetLabel("densest view");
    }
    else
    {
        state.SetLabel("start place");
    }
    for (auto _ : state)
        world.view.build(world);
    state.counters["samples"] = world.view.samplesVisited;
    state.counters["vertices"] = static_cast<double>(world.view.vertices.size());
}
BENCHMARK(BM_ViewBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
