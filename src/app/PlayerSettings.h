// What the player chose and the game keeps between runs.
#pragma once

#include "assets/AudioLevels.h"

/// The settings the settings file keeps: the sound levels, full screen and smooth motion.
struct PlayerSettings
{
    AudioLevels audio;       ///< the two volumes and the mute switch
    bool fullScreen = false; ///< the game starts in full screen
    bool smoothMotion = true; ///< pictures stand between the steps, at the display's rate
};
