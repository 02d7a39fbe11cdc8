// Turns the keyboard, one joystick and the window's events into action bits.
#pragma once

#include "app/Bindings.h"
#include "app/InputBits.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Window.hpp>

#include <bitset>
#include <cstdint>

/// Where the input state is read from. The game uses SFML's global keyboard and
/// joystick state and the window's event queue; tests put in their own.
struct InputDevices
{
    bool (*isKeyPressed)(sf::Keyboard::Key key);                       ///< held key state
    /// -100..100 in the system's own terms: the D-pad's PovY has up positive on Windows, negative on Linux.
    float (*axisPosition)(unsigned joystick, sf::Joystick::Axis axis);
    bool (*isButtonPressed)(unsigned joystick, unsigned button);         ///< held button state
    bool (*pollEvent)(sf::Window* window, sf::Event& event);             ///< next pending event
    bool (*isConnected)(unsigned joystick);                              ///< the joystick is plugged in
    /// Called as each update begins: the held keys may be read once for the
    /// whole update, and then anew (null where every query reads them anew).
    void (*readKeysAnew)() = nullptr;

    /// SFML's own devices; the keys read once an update.
    static InputDevices system();
};

/// Builds one word of action bits per frame.
class InputState
{
public:
    /// Reads `window`'s events and, when `joystick` is not -1, that joystick's held state;
    /// the held state counts from the start when `window` is null or has the focus.
    /// Keys and buttons mean what `bindings` says (the table's defaults when null).
    InputState(sf::Window* window, int joystick, InputDevices devices = InputDevices::system(),
               const Bindings* bindings = nullptr);

    /// Index of the first connected joystick among 0..7 as `devices` see them, or -1.
    static int firstConnectedJoystick(const InputDevices& devices = InputDevices::system());

    /// Rebuilds `actions`: joystick state, every pending event, held keys and buttons
    /// (these only while the window has the focus).
    void update();
    /// True when this update asks for the pause: a pause key or button pressed, the
    /// focus gone, the joystick in use unplugged.
    bool pauseAsked() const { return pauseToggle || focusLost || joystickLost; }
    /// The held-key action bit of `key`, or 0 for a key that is not held for an action.
    std::uint32_t heldBit(sf::Keyboard::Key key) const;
    /// True for the key press that switches between window and full screen (its keys, Alt+Enter).
    bool isScreenToggle(const sf::Event::KeyEvent& key) const;
    /// True for the key press that mutes and unmutes all sound.
    bool isMuteKey(const sf::Event::KeyEvent& key) const;
    /// True for a key of the screen switch's presses: letting go of it after
    /// them does not also leave the title.
    bool isScreenToggleKey(sf::Keyboard::Key key) const;
    /// The keys and buttons in use.
    const Bindings& bindings() const { return *m_bindings; }
    void setBindings(const Bindings* bindings);

    sf::Window* window;     ///< the game window (not owned)
    int joystick;           ///< joystick whose held state is read, or -1
    std::uint32_t actions;  ///< this frame's action bits
    InputDevices devices;   ///< where the state comes from
    bool screenToggle;      ///< a full-screen key or Alt+Enter was pressed since the last update
    bool muteToggle;        ///< a mute key was pressed since the last update
    bool pauseToggle;       ///< a pause key or button was pressed since the last update
    bool focused;           ///< the window has the focus, as its events last said
    bool focusLost;         ///< the window lost the focus since the last update
    bool joystickLost;      ///< the joystick in use was unplugged since the last update
    /// Escape closes the window and reads as ActQuit; at the title it is a key like any other.
    bool escapeQuits = true;
    /// While true, key and button presses only land in pressedKey and
    /// pressedButton (and Escape quits nothing): the panel is taking a binding.
    bool capturing = false;
    /// The last key pressed since the last update, or sf::Keyboard::Unknown.
    sf::Keyboard::Key pressedKey = sf::Keyboard::Unknown;
    /// The last pad button pressed since the last update, or -1.
    int pressedButton = -1;
    /// A key or a button was let go since the last update, other than the mute keys and,
    /// just after a screen switch, the switch's own keys: what leaves the title.
    bool released;
    /// A mouse button was let go over the window since the last update: what
    /// ends the attract mode. It leaves no title and steers nothing.
    bool clicked;
    /// The mouse was used over the window since the last update (moved, a
    /// button, the wheel): the player is there, so the title is not left alone.
    bool mouseUsed;
    /// An event since the last update that may change or uncover a still picture:
    /// the window resized, the focus or the pointer come or gone, a key, a button.
    bool stillStale;

private:
    /// Held bits of keys pressed since the last update: a key let go again
    /// before the update still counts once, so no tap is lost.
    std::uint32_t pressedKeys;
    /// Keys already held when the focus came back: they count once pressed again.
    std::bitset<sf::Keyboard::KeyCount> staleKeys;
    /// Keys seen held when the capture of a binding began, not let go since:
    /// the press that began it can reach the queue after its held state
    /// showed, and then is no binding.
    std::bitset<sf::Keyboard::KeyCount> m_downAtCapture;
    bool m_wasCapturing = false;
    /// The last key pressed (other than a mute key) was a screen switch's.
    bool screenKeysDown;
    const Bindings* m_bindings;

    /// The key counts as held: the window has the focus and it was pressed there.
    bool holds(sf::Keyboard::Key key);
    void applyEvent(const sf::Event& event);
    /// The held bits of the pad in use: its stick or D-pad and its held buttons.
    std::uint32_t padBits() const;
    /// The held bits of the keys held for actions.
    std::uint32_t heldKeyBits();
    void keyPressed(const sf::Event::KeyEvent& key);
    void keyReleased(const sf::Event::KeyEvent& key);
};
