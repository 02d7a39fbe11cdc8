// The effect table: one row per Sfx, how each effect is played.
#pragma once

#include "assets/SoundEvent.h"
#include "resources/ResourceIds.h"

#include <array>

/// How one effect plays.
struct SoundEffect
{
    int resource;   ///< its clip, Res::<Name>
    int maxCopies;  ///< copies heard at once; a further one replaces the oldest
    int holdOffMs;  ///< a repeat within this time of the last start is not played
    bool varied;    ///< frequent: each copy at a slightly different pitch
    float volume;   ///< loudness against the other effects, 0..1
    bool ducks;     ///< a big moment: the music steps back while it plays
    bool warns;     ///< a warning: the music dips briefly under its start
};

/// The rows, in the order of Sfx.
inline constexpr std::array<SoundEffect, SfxCount> SoundEffects{{
    {Res::SfxThrust, 3, 60, true, 0.7f, false, false},
    {Res::SfxTuskHit, 3, 50, true, 0.9f, false, false},
    {Res::SfxOrbFired, 2, 60, true, 0.6f, false, false},
    {Res::SfxOrbHit, 2, 80, true, 0.7f, false, false},
    {Res::SfxCreatureDeath, 3, 70, true, 0.8f, false, false},
    {Res::SfxGuardianArrives, 1, 1000, false, 1.0f, false, false},
    {Res::SfxGuardianFalls, 1, 1000, false, 1.0f, true, false},
    {Res::SfxWound, 2, 150, true, 1.0f, false, true},
    {Res::SfxShadowWound, 2, 150, true, 1.0f, false, true},
    {Res::SfxLifeLow, 1, 500, false, 1.0f, false, true},
    {Res::SfxRealmDarkness, 1, 80, false, 0.7f, false, false},
    {Res::SfxRealmShadow, 1, 80, false, 0.7f, false, false},
    {Res::SfxRealmChaos, 1, 80, false, 0.7f, false, false},
    {Res::SfxPieceFound, 1, 300, false, 0.9f, true, false},
    {Res::SfxVictory, 1, 1000, false, 1.0f, true, false},
    {Res::SfxHeroDeath, 1, 1000, false, 1.0f, false, false},
    {Res::SfxRevival, 1, 1000, false, 0.9f, false, false},
    {Res::SfxDialogue, 1, 100, false, 0.4f, false, false},
    {Res::SfxTitleLeft, 1, 500, false, 0.8f, false, false},
}};

/// The row of `effect`.
inline const SoundEffect& soundEffect(Sfx effect)
{
    return SoundEffects[static_cast<std::size_t>(effect)];
}
