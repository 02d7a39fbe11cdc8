// What the player chooses during a run and the game keeps for the next one.
#pragma once

#include "app/PlayerSettings.h"
#include "app/SettingsFile.h"

#include <SFML/System/Vector2.hpp>

#include <string>

namespace Qorv
{
class HookedRenderWindow;
} // namespace Qorv

/// The player's settings as they change, the file they are kept in, and
/// where the window goes back to from full screen.
class PlayerChoices
{
public:
    /// The window's size and place while it is not full screen.
    struct WindowedPlace
    {
        bool fullScreen = false; ///< the window covers its display
        sf::Vector2i position;   ///< place to go back to
        sf::Vector2u size;       ///< size to go back to
    };

    /// Reads the settings kept in `folder` ("" keeps none), saying on the error stream what it could not read.
    explicit PlayerChoices(const std::string& folder);

    /// Full screen or the window, remembered for the next start.
    void switchScreen(Qorv::HookedRenderWindow& window);
    /// The table's controls with walking and turning on the keys in the places of
    /// W, A, S and D here, as the system names them (W, A, S, D where it cannot).
    static Bindings placedDefaults();
    /// The mute key: all sound off or on again, remembered for the next start.
    void toggleMute();
    /// Keeps the settings as they stand now.
    void save();
    /// Switches between the window and full screen on the window's display: the
    /// picture keeps its shape there, and the pointer hides.
    static void toggleFullScreen(Qorv::HookedRenderWindow& window, WindowedPlace& place);

    Bindings defaults;        ///< the table's controls, walking and turning by the keys' places here
    SettingsFile file;        ///< where the settings are kept
    PlayerSettings settings;  ///< what the player chose, applied to the sound every step
    WindowedPlace place;      ///< where full screen goes back to
};
