// What the player chose and the game keeps between runs.
#pragma once

#include "app/Bindings.h"
#include "assets/AudioLevels.h"

/// The settings the settings file keeps: the sound levels, full screen, smooth motion and the controls.
struct PlayerSettings
{
    AudioLevels audio;       ///< the two volumes and the mute switch
    bool fullScreen = false; ///< the game starts in full screen
    bool smoothMotion = true; ///< pictures stand between the steps, at the display's rate
    Bindings controls;       ///< each action's keys and pad button
};
