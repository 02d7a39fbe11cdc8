// Where the game window goes on the desktop.
#pragma once

#include "platform/Screen.h"

/// Keeps the window where the player can reach it.
class WindowPlace
{
public:
    /// `outer` (the window with its frame and title bar) moved the least
    /// distance that puts it inside `area`; along an axis where it is larger
    /// than `area` it is centred instead. A window that fits is left alone.
    static Platform::ScreenRect fit(Platform::ScreenRect outer, Platform::ScreenRect area);
};
