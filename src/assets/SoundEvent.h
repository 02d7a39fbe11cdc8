// What the game's steps want heard: one entry per sound, handed to the run,
// which plays them after the step. The steps themselves never touch audio.
#pragma once

#include <SFML/System/Vector3.hpp>

#include <vector>

/// Every sound effect of the game, in the order of the effect table (SoundEffects.h).
enum class Sfx
{
    Thrust,          ///< the tusk thrust starts
    TuskHit,         ///< the tusk strikes a creature
    OrbFired,        ///< a Chaos orb leaves the tusk
    OrbHit,          ///< an orb strikes a creature
    CreatureDeath,   ///< a creature dies in its flame
    GuardianArrives, ///< a guardian comes into view
    GuardianFalls,   ///< a guardian dies
    Wound,           ///< the hero is wounded in Darkness or Chaos
    ShadowWound,     ///< the hero is wounded in Shadow
    LifeLow,         ///< a realm life is below a quarter: one beat of the warning
    RealmDarkness,   ///< the hero enters Darkness
    RealmShadow,     ///< the hero enters Shadow
    RealmChaos,      ///< the hero enters Chaos
    PieceFound,      ///< a tusk piece is collected
    Victory,         ///< the third tusk piece is collected
    HeroDeath,       ///< a realm life ran out
    Revival,         ///< the Beast revives the hero in a fresh world
    DialogueLine,    ///< a new text in the dialogue box
    TitleLeft,       ///< the title screen is left
};

/// The number of Sfx values.
constexpr int SfxCount = static_cast<int>(Sfx::TitleLeft) + 1;

/// One sound asked for by a step.
struct SoundEvent
{
    Sfx effect;            ///< what is heard
    bool placed;           ///< heard from `position` (a creature's); otherwise at the hero
    sf::Vector3f position; ///< world position (x, height, z) when placed

    /// Same effect from the same place.
    bool operator==(const SoundEvent& other) const
    {
        return effect == other.effect && placed == other.placed && (!placed || position == other.position);
    }
};

/// The sounds of one step, in the order they happened.
using SoundEvents = std::vector<SoundEvent>;

/// A sound of the hero's own, heard at the listener.
inline SoundEvent heroSound(Sfx effect)
{
    return SoundEvent{effect, false, sf::Vector3f()};
}
/// A sound heard from world position `p`.
inline SoundEvent placedSound(Sfx effect, sf::Vector3f p)
{
    return SoundEvent{effect, true, p};
}
