// What the player chose and the game keeps between runs.
#pragma once

#include "assets/AudioLevels.h"

/// The settings the settings file keeps: the sound levels and full screen.
struct PlayerSettings
{
    AudioLevels audio;       ///< the two volumes and the mute switch
    bool fullScreen = false; ///< the game starts in full screen
};
