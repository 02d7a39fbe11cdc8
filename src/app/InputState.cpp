/*
 * Builds each frame's action word from three sources: the pad's held state, the window's queued
 * events and the keyboard's held state. update() clears what belongs to one update, samples the
 * pad, drains the queue through applyEvent() and then ORs in the held bits. The order matters
 * because an event may assign the whole word. The focus, the stale keys and the capture marks
 * carry over between updates and decide which held keys count. Devices are read through
 * InputDevices' function pointers, and m_bindings says what a key or button means.
 */
#include "app/InputState.h"

#include "platform/HeldKeys.h"
#include "platform/KeyboardPlaces.h"

namespace
{

float systemAxis(unsigned joystick, sf::Joystick::Axis axis)
{
    return sf::Joystick::getAxisPosition(joystick, axis);
}

bool systemButton(unsigned joystick, unsigned button)
{
    return sf::Joystick::isButtonPressed(joystick, button);
}

// A null window reports no event, so the loop in update() ends at once.
bool systemPoll(sf::Window* window, sf::Event& event)
{
    return window && window->pollEvent(event);
}

bool systemConnected(unsigned joystick)
{
    return sf::Joystick::isConnected(joystick);
}

/// True for the events after which a still picture is drawn again.
bool stalesStill(sf::Event::EventType type)
{
    switch (type)
    {
    case sf::Event::Resized:
    case sf::Event::LostFocus:
    case sf::Event::GainedFocus:
    case sf::Event::MouseEntered:
    case sf::Event::MouseLeft:
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased:
        return true;
    // Plain mouse movement lands here: it sets mouseUsed, but no redraw of a still picture.
    default:
        return false;
    }
}

} // namespace

InputDevices InputDevices::system()
{
    // Filled by position, so the order must match the fields of InputDevices.
    return InputDevices{Platform::isKeyHeld, systemAxis, systemButton, systemPoll, systemConnected,
                        Platform::forgetHeldKeys};
}

namespace
{

/// The table's own defaults, for an input given no bindings.
const Bindings& tableDefaults()
{
    // Lives until the program ends, so m_bindings may keep pointing at it.
    static const Bindings defaults;
    return defaults;
}

} // namespace

// With no window there are no focus events either, so `focused` starts true and held keys count
// throughout.
InputState::InputState(sf::Window* window_, int joystick_, InputDevices devices_, const Bindings* bindings_)
    : window(window_), joystick(joystick_), actions(0), devices(devices_), screenToggle(false), muteToggle(false),
      pauseToggle(false), focused(!window_ || window_->hasFocus()), focusLost(false), joystickLost(false),
      released(false), clicked(false), mouseUsed(false), stillStale(false), pressedKeys(0), screenKeysDown(false),
      m_bindings(bindings_ ? bindings_ : &tableDefaults())
{
}

// Only the pointer is kept: the caller's bindings must outlive their use here, and edits to them
// show at the next lookup.
void InputState::setBindings(const Bindings* bindings_)
{
    m_bindings = bindings_ ? bindings_ : &tableDefaults();
}

int InputState::firstConnectedJoystick(const InputDevices& devices)
{
    for (unsigned j = 0; j < sf::Joystick::Count; ++j)
        if (devices.isConnected(j))
            return static_cast<int>(j);
    return -1;
}

bool InputState::holds(sf::Keyboard::Key key)
{
    // Unknown is -1 in SFML and must not reach the bitset as an index.
    if (key == sf::Keyboard::Unknown)
        return false;
    if (!devices.isKeyPressed(key))
    {
        // Seen up, the key loses its stale mark, even while the focus is away, so its next press
        // counts.
        staleKeys.reset(key);
        return false;
    }
    return focused && !staleKeys.test(key);
}

std::uint32_t InputState::heldBit(sf::Keyboard::Key key) const
{
    const Control action = m_bindings->actionOf(key);
    // Count means the key is bound to nothing; it is tested first so that row() is not asked for
    // it.
    if (action == Control::Count || ActionTable::row(action).trigger != Trigger::Held)
        return 0;
    return ActionTable::row(action).bit;
}

bool InputState::isScreenToggle(const sf::Event::KeyEvent& key) const
{
    return m_bindings->has(Control::FullScreen, key.code) || (key.code == sf::Keyboard::Return && key.alt);
}

void InputState::update()
{
    actions = 0;
    screenToggle = false;
    muteToggle = false;
    pauseToggle = false;
    focusLost = false;
    joystickLost = false;
    released = false;
    clicked = false;
    mouseUsed = false;
    stillStale = false;
    pressedKeys = 0;
    pressedKey = sf::Keyboard::Unknown;
    pressedButton = -1;
    // Comes before every key query of this update, the capture snapshot below included.
    if (devices.readKeysAnew)
        devices.readKeysAnew();
    // Taken once, as capturing turns on, and before the queue is drained: keyPressed() needs the
    // marks to tell a late press from a new one.
    if (capturing && !m_wasCapturing)
    {
        m_downAtCapture.reset();
        for (int k = 0; k < sf::Keyboard::KeyCount; ++k)
            if (devices.isKeyPressed(static_cast<sf::Keyboard::Key>(k)))
                m_downAtCapture.set(static_cast<std::size_t>(k));
    }
    m_wasCapturing = capturing;

    // Kept apart from `actions`, which an event may overwrite, and added only after the queue has
    // settled whether the window still has the focus.
    const std::uint32_t pad = padBits();
    sf::Event event;
    while (devices.pollEvent(window, event))
        applyEvent(event);
    // Another window's keys and a pad put down while the player is elsewhere steer nothing.
    if (focused && !capturing)
        actions |= pad;
    // During a capture neither the pad, the held keys nor the event handlers set a bit, so
    // `actions` stays 0.
    if (capturing)
        return;
    // Read after the events, so that a focus change in this queue has already set `focused` and
    // the stale marks. A tap let go before this point is missed by holds() and comes from
    // pressedKeys instead.
    actions |= heldKeyBits();
    actions |= pressedKeys;
}

std::uint32_t InputState::padBits() const
{
    if (joystick == -1)
        return 0;
    const unsigned j = static_cast<unsigned>(joystick);
    std::uint32_t bits = 0;
    // D-pad and both sticks are summed, then held against a dead zone of 20. X at 15 and U at 10
    // make 25 and turn right, though neither would alone; X at -60 and U at 60 cancel out.
    const float horizontal = devices.axisPosition(j, sf::Joystick::PovX) + devices.axisPosition(j, sf::Joystick::X) +
                             devices.axisPosition(j, sf::Joystick::U);
    if (horizontal < -20.f)
        bits |= ActTurnLeft;
    else if (horizontal > 20.f)
        bits |= ActTurnRight;
    // The sticks have up negative; the D-pad's way is the system's own.
    const float vertical = Platform::dpadUpward(devices.axisPosition(j, sf::Joystick::PovY)) -
                           devices.axisPosition(j, sf::Joystick::Y) - devices.axisPosition(j, sf::Joystick::V);
    // Up is positive after the subtraction: with the other terms 0, Y at -50 gives 50, which is
    // over 20 and reads as ActForward.
    if (vertical < -20.f)
        bits |= ActBackward;
    else if (vertical > 20.f)
        bits |= ActForward;
    for (int a = 0; a < ActionTable::Count; ++a)
    {
        // Only Held rows are polled; Pause, Mute and FullScreen buttons come from press events.
        // NoButton is ruled out before the cast to unsigned.
        const ActionRow& row = ActionTable::row(a);
        const int button = m_bindings->button(row.control);
        if (row.trigger == Trigger::Held && button != ActionTable::NoButton &&
            devices.isButtonPressed(j, static_cast<unsigned>(button)))
            bits |= row.bit;
    }
    return bits;
}

std::uint32_t InputState::heldKeyBits()
{
    std::uint32_t bits = 0;
    for (int a = 0; a < ActionTable::Count; ++a)
    {
        const ActionRow& row = ActionTable::row(a);
        if (row.trigger != Trigger::Held)
            continue;
        // Each key is asked even when the row's bit is already set, since holds() also clears
        // stale marks.
        for (sf::Keyboard::Key k : m_bindings->keys(row.control))
            if (holds(k))
                bits |= row.bit;
    }
    return bits;
}

bool InputState::isMuteKey(const sf::Event::KeyEvent& key) const
{
    return m_bindings->has(Control::Mute, key.code);
}

bool InputState::isScreenToggleKey(sf::Keyboard::Key key) const
{
    return m_bindings->has(Control::FullScreen, key) || key == sf::Keyboard::Return || key == sf::Keyboard::LAlt ||
           key == sf::Keyboard::RAlt;
}

void InputState::applyEvent(const sf::Event& event)
{
    stillStale = stillStale || stalesStill(event.type);
    // A matching event replaces the event bits of the earlier ones of this frame.
    switch (event.type)
    {
    case sf::Event::LostFocus:
        focused = false;
        focusLost = true;
        break;
    case sf::Event::GainedFocus:
        focused = true;
        // Marks only keys with a held action. The mark goes when holds() finds the key up or a new
        // press arrives.
        for (int k = 0; k < sf::Keyboard::KeyCount; ++k)
            if (heldBit(static_cast<sf::Keyboard::Key>(k)) && devices.isKeyPressed(static_cast<sf::Keyboard::Key>(k)))
                staleKeys.set(static_cast<std::size_t>(k));
        break;
    case sf::Event::JoystickConnected:
    case sf::Event::JoystickDisconnected:
        // Compared before `joystick` is chosen again below. The lowest connected index wins, so
        // plugging in pad 0 while pad 1 is in use switches to pad 0 without setting joystickLost.
        if (event.joystickConnect.joystickId == static_cast<unsigned>(joystick) &&
            event.type == sf::Event::JoystickDisconnected)
            joystickLost = true;
        joystick = firstConnectedJoystick(devices);
        break;
    case sf::Event::JoystickButtonPressed:
    {
        const int button = static_cast<int>(event.joystickButton.button);
        pressedButton = button;
        // The button is recorded first, then its usual meaning is skipped, so binding the pause
        // button does not also pause.
        if (capturing)
            break;
        const Control action = m_bindings->actionOfButton(button);
        pauseToggle = pauseToggle || action == Control::Pause;
        muteToggle = muteToggle || action == Control::Mute;
        screenToggle = screenToggle || action == Control::FullScreen;
        break;
    }
    case sf::Event::Closed:
        if (window)
            window->close();
        break;
    case sf::Event::MouseButtonReleased:
        clicked = true;
        mouseUsed = true;
        break;
    case sf::Event::MouseMoved:
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseWheelScrolled:
        mouseUsed = true;
        break;
    case sf::Event::KeyPressed:
        keyPressed(event.key);
        break;
    case sf::Event::KeyReleased:
        keyReleased(event.key);
        break;
    case sf::Event::JoystickButtonReleased:
        released = true;
        if (capturing)
            break;
        if (event.joystickButton.button == 5)
            actions = ActKeyE;
        else if (m_bindings->actionOfButton(static_cast<int>(event.joystickButton.button)) == Control::Pin)
            actions = ActTogglePin;
        break;
    default:
        break;
    }
}

void InputState::keyPressed(const sf::Event::KeyEvent& key)
{
    const bool known = key.code >= 0 && key.code < sf::Keyboard::KeyCount;
    // A key down since before the capture is ignored until keyReleased() clears its mark; after
    // that the same key can be bound.
    if (capturing && known && m_downAtCapture.test(static_cast<std::size_t>(key.code)))
        return;
    pressedKey = key.code;
    if (capturing)
        return;
    if (m_bindings->has(Control::Quit, key.code) && escapeQuits)
    {
        if (window)
            window->close();
        actions = ActQuit;
    }
    if (key.code >= 0 && key.code < sf::Keyboard::KeyCount)
        staleKeys.reset(static_cast<std::size_t>(key.code));
    pressedKeys |= heldBit(key.code);
    screenToggle = screenToggle || isScreenToggle(key);
    muteToggle = muteToggle || isMuteKey(key);
    pauseToggle = pauseToggle || m_bindings->has(Control::Pause, key.code);
    // Alt+Enter: Alt alone leaves this false and Enter with Alt sets it, so letting go of either
    // does not set `released`. A mute key pressed in between leaves it as it was.
    if (!isMuteKey(key))
        screenKeysDown = isScreenToggle(key);
}

void InputState::keyReleased(const sf::Event::KeyEvent& key)
{
    // Done before the return for capturing, or a key held since the capture began could not be
    // bound during it.
    if (key.code >= 0 && key.code < sf::Keyboard::KeyCount)
        m_downAtCapture.reset(static_cast<std::size_t>(key.code));
    if (!isMuteKey(key) && !(screenKeysDown && isScreenToggleKey(key.code)))
        released = true;
    if (capturing)
        return;
    // Assigned, not ORed: E and then L let go in one update leave only ActKeyL, 0x4.
    if (key.code == sf::Keyboard::E)
        actions = ActKeyE;
    else if (key.code == sf::Keyboard::L)
        actions = ActKeyL;
    else if (m_bindings->has(Control::Pin, key.code))
        actions = ActTogglePin;
}
