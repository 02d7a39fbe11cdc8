/*
 * Takes the drawn state from the world and mixes two such states, so that a picture can fall
 * between two steps. The state after a step lists creatures and effects by id, and both the mixing
 * and the lookup by id search those lists by bisection, so ascending ids are a precondition of
 * everything here. Mixing copies the later state's lists and pulls values back toward the earlier
 * ones; an id that only the earlier state has therefore drops out.
 */
#include "world/ViewState.h"

#include "creatures/Enemy.h"
#include "hero/ParticleMgr.h"
#include "world/Turns.h"

#include <algorithm>
#include <cmath>

namespace
{

/// Written from the later value back, so that at f = 1 it is the later value to the bit.
float between(float earlier, float later, float f)
{
    // With earlier 10, later 20 and f = 0.25 this is 20 + (-10) * 0.75 = 12.5.
    return later + (earlier - later) * (1.f - f);
}

sf::Vector3f between(sf::Vector3f earlier, sf::Vector3f later, float f)
{
    return sf::Vector3f(between(earlier.x, later.x, f), between(earlier.y, later.y, f), between(earlier.z, later.z, f));
}

bool jumped(float dx, float dz)
{
    // The negated comparison makes exactly 32 units a jump, and a NaN distance too. A move of (30,
    // 10) gives 1000 < 1024 and is still a move.
    return !(dx * dx + dz * dz < ViewState::JumpUnits * ViewState::JumpUnits);
}

/// `later`'s places, each moved back toward its place in `earlier` where it has one.
std::vector<ViewState::Place> blendPlaces(const std::vector<ViewState::Place>& earlier,
                                          const std::vector<ViewState::Place>& later, float f)
{
    std::vector<ViewState::Place> blended = later;
    auto from = earlier.begin();
    for (ViewState::Place& place : blended)
    {
        // Both lists ascend by id, so the search goes on from the last hit instead of from the
        // start.
        from = std::lower_bound(from, earlier.end(), place.id,
                                [](const ViewState::Place& p, int id) { return p.id < id; });
        if (from == earlier.end())
            break;
        // Only x and z decide on a jump; a change of height alone is blended, however large.
        if (from->id == place.id && !jumped(place.at.x - from->at.x, place.at.z - from->at.z))
            place.at = between(from->at, place.at, f);
    }
    return blended;
}

} // namespace

ViewState ViewState::of(const World& world)
{
    ViewState state;
    state.hero = world.heroAsPlaced;
    return state;
}

ViewState ViewState::after(const World& world, const std::map<int, std::shared_ptr<Qorv::Enemy>>& creatures,
                           int boxOffset, sf::Vector2i mapCorner)
{
    ViewState state = of(world);
    state.creatures.reserve(creatures.size());
    for (const auto& [id, creature] : creatures)
        state.creatures.push_back(Place{id, creature->position});
    state.effects.reserve(world.effects.positions.size());
    for (const auto& [id, at] : world.effects.positions)
        state.effects.push_back(Place{id, at});
    state.boxOffset = static_cast<float>(boxOffset);
    state.mapCorner = sf::Vector2f(mapCorner);
    return state;
}

ViewState ViewState::blend(const ViewState& earlier, const ViewState& later, float f)
{
    // Written so that a NaN fraction also yields the later state.
    if (!(f < 1.f))
        return later;
    f = std::max(f, 0.f);
    ViewState state;
    const sf::Vector2f from = earlier.hero.position, to = later.hero.position;
    state.hero = later.hero;
    state.mapCorner = later.mapCorner;
    if (!jumped(to.x - from.x, to.y - from.y))
    {
        state.hero.position = sf::Vector2f(between(from.x, to.x, f), between(from.y, to.y, f));
        // The earlier heading moved by whole turns to within half a turn of the later one.
        const double turn = 2 * Turns::Pi;
        const double apart = earlier.hero.heading - later.hero.heading;
        // From 6.2 to 0.1 radians, apart is 6.1, which rounds to one turn, so near is about -0.08
        // and the view turns by 0.18 instead of nearly a whole circle.
        const float near = static_cast<float>(later.hero.heading + (apart - turn * std::round(apart / turn)));
        state.hero.heading = between(near, later.hero.heading, f);
        state.mapCorner = sf::Vector2f(between(earlier.mapCorner.x, later.mapCorner.x, f),
                                       between(earlier.mapCorner.y, later.mapCorner.y, f));
    }
    state.creatures = blendPlaces(earlier.creatures, later.creatures, f);
    state.effects = blendPlaces(earlier.effects, later.effects, f);
    state.boxOffset = between(earlier.boxOffset, later.boxOffset, f);
    return state;
}

sf::Vector3f ViewState::placeOf(const std::vector<Place>& places, int id, sf::Vector3f own)
{
    const auto found =
        std::lower_bound(places.begin(), places.end(), id, [](const Place& p, int key) { return p.id < key; });
    return found != places.end() && found->id == id ? found->at : own;
}
