// Turns the keyboard, one joystick and the window's events into action bits.
#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Window.hpp>

#include <bitset>
#include <cstdint>

/// Action bits of one frame.
enum Action : std::uint32_t
{
    ActQuit = 0x2,        ///< Escape pressed (the window closes too)
    ActKeyL = 0x4,        ///< L released
    ActTogglePin = 0x8,   ///< Z or joystick button 4 released
    ActKeyE = 0x10,       ///< E or joystick button 5 released
    ActTurnLeft = 0x20,   ///< A, Left, or joystick left held
    ActTurnRight = 0x40,  ///< D, Right, or joystick right held
    ActForward = 0x80,    ///< W, Up, or joystick up held
    ActBackward = 0x100,  ///< S, Down, or joystick down held
    ActAttack = 0x200,    ///< Space or button 0 held
    ActChaos = 0x400,     ///< F or button 2 held
    ActDarkness = 0x800,  ///< C or button 1 held
    ActShadow = 0x1000    ///< G or button 3 held
};

/// Where the input state is read from. The game uses SFML's global keyboard and
/// joystick state and the window's event queue; tests put in their own.
struct InputDevices
{
    bool (*isKeyPressed)(sf::Keyboard::Key key);                       ///< held key state
    float (*axisPosition)(unsigned joystick, sf::Joystick::Axis axis);   ///< -100..100
    bool (*isButtonPressed)(unsigned joystick, unsigned button);         ///< held button state
    bool (*pollEvent)(sf::Window* window, sf::Event& event);             ///< next pending event
    bool (*isConnected)(unsigned joystick);                              ///< the joystick is plugged in

    /// SFML's own devices.
    static InputDevices system();
};

/// Builds one word of action bits per frame.
class InputState
{
public:
    static constexpr unsigned PauseButton = 7; ///< the pad's start button on common pads

    /// Reads `window`'s events and, when `joystick` is not -1, that joystick's held state;
    /// the held state counts from the start when `window` is null or has the focus.
    InputState(sf::Window* window, int joystick, InputDevices devices = InputDevices::system());

    /// Index of the first connected joystick among 0..7 as `devices` see them, or -1.
    static int firstConnectedJoystick(const InputDevices& devices = InputDevices::system());

    /// Rebuilds `actions`: joystick state, every pending event, held keys and buttons
    /// (these only while the window has the focus).
    void update();
    /// True when this update asks for the pause: P or the pause button pressed, the
    /// focus gone, the joystick in use unplugged.
    bool pauseAsked() const { return pauseToggle || focusLost || joystickLost; }
    /// The held-key action bit of `key`, or 0 for a key that is not held for an action.
    static std::uint32_t heldBit(sf::Keyboard::Key key);
    /// True for the key press that switches between window and full screen (F11, Alt+Enter).
    static bool isScreenToggle(const sf::Event::KeyEvent& key);
    /// True for the key press that mutes and unmutes all sound (M).
    static bool isMuteKey(const sf::Event::KeyEvent& key);
    /// True for a key of the screen switch's presses: letting go of it after
    /// them does not also leave the title.
    static bool isScreenToggleKey(sf::Keyboard::Key key);

    sf::Window* window;     ///< the game window (not owned)
    int joystick;           ///< joystick whose held state is read, or -1
    std::uint32_t actions;  ///< this frame's action bits
    InputDevices devices;   ///< where the state comes from
    bool screenToggle;      ///< F11 or Alt+Enter was pressed since the last update
    bool muteToggle;        ///< M was pressed since the last update
    bool pauseToggle;       ///< P or a joystick's PauseButton was pressed since the last update
    bool focused;           ///< the window has the focus, as its events last said
    bool focusLost;         ///< the window lost the focus since the last update
    bool joystickLost;      ///< the joystick in use was unplugged since the last update
    /// Escape closes the window and reads as ActQuit; at the title it is a key like any other.
    bool escapeQuits = true;
    /// A key or a button was let go since the last update, other than M and,
    /// just after a screen switch, the switch's own keys: what leaves the title.
    bool released;
    /// An event since the last update that may change or uncover a still picture:
    /// the window resized, the focus or the pointer come or gone, a key, a button.
    bool stillStale;

private:
    /// Held bits of keys pressed since the last update: a key let go again
    /// before the update still counts once, so no tap is lost.
    std::uint32_t pressedKeys;
    /// Keys already held when the focus came back: they count once pressed again.
    std::bitset<sf::Keyboard::KeyCount> staleKeys;
    /// The last key pressed (other than M) was a screen switch's.
    bool screenKeysDown;

    /// The key counts as held: the window has the focus and it was pressed there.
    bool holds(sf::Keyboard::Key key);
    void applyEvent(const sf::Event& event);
    void keyPressed(const sf::Event::KeyEvent& key);
    void keyReleased(const sf::Event::KeyEvent& key);
};
