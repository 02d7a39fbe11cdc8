// What the view reads that moves from step to step, kept so that a picture can
// stand between two steps.
#pragma once

#include "world/World.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>

#include <map>
#include <memory>
#include <vector>

namespace Qorv
{
class Enemy;
} // namespace Qorv

/// The places the view draws from: the hero's pose as placed (so the camera
/// and the sun), the creatures' and the effects' places by id, the dialogue
/// box's slide and the minimap's window around the hero's mark. A creature or effect the state does not list is drawn
/// where the world has it.
struct ViewState
{
    /// One creature's or effect's place.
    struct Place
    {
        int id;
        sf::Vector3f at;
    };

    /// Farther than this in one step (world units, a map cell) is a place
    /// given rather than a move: the later state is drawn as it is.
    static constexpr float JumpUnits = 32.f;

    HeroPose hero;               ///< the pose the view looks from
    std::vector<Place> creatures; ///< sorted by id
    std::vector<Place> effects;   ///< sorted by id
    float boxOffset = 0.f;       ///< the dialogue box's slide, as Hud::boxOffset
    sf::Vector2f mapCorner;      ///< the minimap window's corner on the map, in its texels, as Hud::mapCorner

    /// The state of `world` as it stands: the hero as placed and nothing else
    /// listed, so every creature and effect is drawn where the world has it.
    static ViewState of(const World& world);
    /// The state after a step: `world`'s hero as placed, its `creatures` and
    /// effects where they stand, the box at `boxOffset` and the minimap's
    /// window at `mapCorner`.
    static ViewState after(const World& world, const std::map<int, std::shared_ptr<Qorv::Enemy>>& creatures,
                           int boxOffset, sf::Vector2i mapCorner);
    /// The state a fraction `f` (0 to 1) of the way from `earlier` to `later`:
    /// places, the slide and the minimap's window along the straight line, the
    /// heading the short way round; whatever only `later` has, or that moved by
    /// JumpUnits or more (the minimap's window with the hero), as `later` has
    /// it. At f = 1 exactly `later`.
    static ViewState blend(const ViewState& earlier, const ViewState& later, float f);

    /// Where the creature `id` is drawn: its listed place, else `own`.
    sf::Vector3f creatureAt(int id, sf::Vector3f own) const { return placeOf(creatures, id, own); }
    /// Where the effect `id` is drawn: its listed place, else `own`.
    sf::Vector3f effectAt(int id, sf::Vector3f own) const { return placeOf(effects, id, own); }

private:
    static sf::Vector3f placeOf(const std::vector<Place>& places, int id, sf::Vector3f own);
};
