#include "app/InputState.h"

namespace
{

bool systemKey(sf::Keyboard::Key key)
{
    return sf::Keyboard::isKeyPressed(key);
}

float systemAxis(unsigned joystick, sf::Joystick::Axis axis)
{
    return sf::Joystick::getAxisPosition(joystick, axis);
}

bool systemButton(unsigned joystick, unsigned button)
{
    return sf::Joystick::isButtonPressed(joystick, button);
}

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
    default:
        return false;
    }
}

} // namespace

InputDevices InputDevices::system()
{
    return InputDevices{systemKey, systemAxis, systemButton, systemPoll, systemConnected};
}

InputState::InputState(sf::Window* window_, int joystick_, InputDevices devices_)
    : window(window_), joystick(joystick_), actions(0), devices(devices_), screenToggle(false), muteToggle(false),
      pauseToggle(false), focused(!window_ || window_->hasFocus()), focusLost(false), joystickLost(false),
      released(false), stillStale(false), pressedKeys(0), screenKeysDown(false)
{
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
    if (!devices.isKeyPressed(key))
    {
        staleKeys.reset(key);
        return false;
    }
    return focused && !staleKeys.test(key);
}

std::uint32_t InputState::heldBit(sf::Keyboard::Key key)
{
    switch (key)
    {
    case sf::Keyboard::A:
    case sf::Keyboard::Left:
        return ActTurnLeft;
    case sf::Keyboard::D:
    case sf::Keyboard::Right:
        return ActTurnRight;
    case sf::Keyboard::Space:
        return ActAttack;
    case sf::Keyboard::F:
        return ActChaos;
    case sf::Keyboard::G:
        return ActShadow;
    case sf::Keyboard::W:
    case sf::Keyboard::Up:
        return ActForward;
    case sf::Keyboard::S:
    case sf::Keyboard::Down:
        return ActBackward;
    case sf::Keyboard::C:
        return ActDarkness;
    default:
        return 0;
    }
}

bool InputState::isScreenToggle(const sf::Event::KeyEvent& key)
{
    return key.code == sf::Keyboard::F11 || (key.code == sf::Keyboard::Return && key.alt);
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
    stillStale = false;
    pressedKeys = 0;

    bool stickLeft = false, stickRight = false, stickUp = false, stickDown = false;
    bool button0 = false, button1 = false, button2 = false, button3 = false;
    if (joystick != -1)
    {
        const unsigned j = static_cast<unsigned>(joystick);
        const float horizontal = devices.axisPosition(j, sf::Joystick::PovX) + devices.axisPosition(j, sf::Joystick::X) +
                                 devices.axisPosition(j, sf::Joystick::U);
        stickLeft = horizontal < -20.f;
        stickRight = !stickLeft && horizontal > 20.f;
        const float vertical = devices.axisPosition(j, sf::Joystick::PovY) - devices.axisPosition(j, sf::Joystick::Y) -
                               devices.axisPosition(j, sf::Joystick::V);
        stickDown = vertical < -20.f;
        stickUp = !stickDown && vertical > 20.f;
        button0 = devices.isButtonPressed(j, 0);
        button2 = devices.isButtonPressed(j, 2);
        button3 = devices.isButtonPressed(j, 3);
        button1 = devices.isButtonPressed(j, 1);
    }

    sf::Event event;
    while (devices.pollEvent(window, event))
        applyEvent(event);
    // Another window's keys and a pad put down while the player is elsewhere steer nothing.
    if (!focused)
    {
        stickLeft = stickRight = stickUp = stickDown = false;
        button0 = button1 = button2 = button3 = false;
    }

    auto key = [this](sf::Keyboard::Key k) { return holds(k); };
    if (key(sf::Keyboard::A) || stickLeft || key(sf::Keyboard::Left))
        actions |= ActTurnLeft;
    if (key(sf::Keyboard::D) || stickRight || key(sf::Keyboard::Right))
        actions |= ActTurnRight;
    if (key(sf::Keyboard::Space) || button0)
        actions |= ActAttack;
    if (key(sf::Keyboard::F) || button2)
        actions |= ActChaos;
    if (key(sf::Keyboard::G) || button3)
        actions |= ActShadow;
    if (key(sf::Keyboard::W) || stickUp || key(sf::Keyboard::Up))
        actions |= ActForward;
    if (key(sf::Keyboard::S) || stickDown || key(sf::Keyboard::Down))
        actions |= ActBackward;
    if (key(sf::Keyboard::C) || button1)
        actions |= ActDarkness;
    actions |= pressedKeys;
}

bool InputState::isMuteKey(const sf::Event::KeyEvent& key)
{
    return key.code == sf::Keyboard::M;
}

bool InputState::isScreenToggleKey(sf::Keyboard::Key key)
{
    return key == sf::Keyboard::F11 || key == sf::Keyboard::Return || key == sf::Keyboard::LAlt || key == sf::Keyboard::RAlt;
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
        for (int k = 0; k < sf::Keyboard::KeyCount; ++k)
            if (heldBit(static_cast<sf::Keyboard::Key>(k)) && devices.isKeyPressed(static_cast<sf::Keyboard::Key>(k)))
                staleKeys.set(static_cast<std::size_t>(k));
        break;
    case sf::Event::JoystickConnected:
    case sf::Event::JoystickDisconnected:
        if (event.type == sf::Event::JoystickDisconnected && static_cast<int>(event.joystickConnect.joystickId) == joystick)
            joystickLost = true;
        joystick = firstConnectedJoystick(devices);
        break;
    case sf::Event::JoystickButtonPressed:
        pauseToggle = pauseToggle || event.joystickButton.button == PauseButton;
        break;
    case sf::Event::Closed:
        if (window)
            window->close();
        break;
    case sf::Event::KeyPressed:
        keyPressed(event.key);
        break;
    case sf::Event::KeyReleased:
        keyReleased(event.key);
        break;
    case sf::Event::JoystickButtonReleased:
        released = true;
        if (event.joystickButton.button == 5)
            actions = ActKeyE;
        else if (event.joystickButton.button == 4)
            actions = ActTogglePin;
        break;
    default:
        break;
    }
}

void InputState::keyPressed(const sf::Event::KeyEvent& key)
{
    if (key.code == sf::Keyboard::Escape && escapeQuits)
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
    pauseToggle = pauseToggle || key.code == sf::Keyboard::P;
    if (!isMuteKey(key))
        screenKeysDown = isScreenToggle(key);
}

void InputState::keyReleased(const sf::Event::KeyEvent& key)
{
    if (!isMuteKey(key) && !(screenKeysDown && isScreenToggleKey(key.code)))
        released = true;
    if (key.code == sf::Keyboard::E)
        actions = ActKeyE;
    else if (key.code == sf::Keyboard::L)
        actions = ActKeyL;
    else if (key.code == sf::Keyboard::Z)
        actions = ActTogglePin;
}
