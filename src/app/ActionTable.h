// The player's actions, listed once: what the panel, the title, the settings
// file and the input read, and what the documents must agree with.
#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <cstdint>

/// Each action the player can bind, in the order the panel and the title show them.
enum class Control
{
    Forward,
    Backward,
    Left,
    Right,
    Thrust,
    Darkness,
    Shadow,
    Chaos,
    Pin,
    Pause,
    Mute,
    FullScreen,
    Quit,
    Count
};

/// When an action happens.
enum class Trigger
{
    Held,     ///< every step while its key or button is down
    Pressed,  ///< once, as its key or button goes down
    Released  ///< once, as its key or button comes up
};

/// One action: how it is shown, kept and set off by default.
struct ActionRow
{
    Control control;
    const char* shown;        ///< the name the player reads
    const char* settingsName; ///< key_<name> and button_<name> in settings.ini; null: fixed
    sf::Keyboard::Key keys[2]; ///< default keys, Unknown where there is no second
    int button;               ///< default pad button, NoButton for none
    const char* stick;        ///< the sticks' and D-pad's way for it, null for none (fixed)
    Trigger trigger;
    std::uint32_t bit;        ///< its action bit, 0 for the actions read as flags
};

/// The table of actions.
class ActionTable
{
public:
    static constexpr int Count = static_cast<int>(Control::Count);
    static constexpr int NoButton = -1;
    /// The pad's buttons SFML numbers (sf::Joystick::ButtonCount).
    static constexpr int ButtonCount = 32;

    static const ActionRow& row(Control control);
    static const ActionRow& row(int index) { return row(static_cast<Control>(index)); }
    /// The action kept as key_<name> / button_<name>, or Control::Count.
    static Control bySettingsName(const char* name, std::size_t length);
    /// True for an action the player may rebind.
    static bool bindable(Control control) { return row(control).settingsName != nullptr; }
};
