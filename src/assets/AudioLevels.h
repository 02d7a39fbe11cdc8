// How loud the game plays: the player's two volumes and the mute switch.
// The mixer applies them; the settings file keeps them between runs.
#pragma once

/// The player's sound levels, shared by the mixer, the pause panel and the settings file.
struct AudioLevels
{
    static constexpr int MaxVolume = 100; ///< the loudest level of either volume
    static constexpr int VolumeStep = 10; ///< one press of Left or Right on the pause panel

    int musicVolume = MaxVolume;   ///< music, 0 to MaxVolume
    int effectsVolume = MaxVolume; ///< sound effects, 0 to MaxVolume
    bool muted = false;            ///< M silences everything without losing the volumes
};
