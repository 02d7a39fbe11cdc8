// The four places the drawn-frame and occlusion-cull benchmarks measure at;
// the cull's test compares its fast and plain forms over the same views.
#pragma once

#include "hero/Hero.h"
#include "world/TileRules.h"

#include <SFML/System/Vector2.hpp>

/// A view of the level: where the hero stands, its heading and realm.
struct BenchPlace
{
    const char* name;      ///< what the place shows
    sf::Vector2f position; ///< the hero's (x, z)
    float heading;         ///< the hero's heading, radians
    int realm;             ///< the hero's realm
};

/// The start, the densest view of the level (BM_ViewBuild's scan finds it),
/// and the start again in Chaos and in Shadow.
inline const BenchPlace BenchPlaces[] = {
    {"start place", Qorv::Hero::StartPosition, 0.f, Darkness},
    {"densest view", sf::Vector2f(2928.f, 7920.f), 3.14f, Darkness},
    {"Chaos, standing", Qorv::Hero::StartPosition, 0.f, Chaos},
    {"Shadow", Qorv::Hero::StartPosition, 0.f, Shadow},
};
