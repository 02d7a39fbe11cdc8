// What the player chose and the game keeps between runs.
#pragma once

#include "app/Bindings.h"
#include "assets/AudioLevels.h"

/// The settings the settings file keeps: the sound levels, full screen and the controls.
struct PlayerSettings
{
    AudioLevels audio;       ///< the two volumes and the mute switch
    bool fullScreen = false; ///< the game starts in full screen
    Bindings controls;       ///< each action's keys and pad button
};
