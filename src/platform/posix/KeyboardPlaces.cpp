/*
 * Asks the X server which letters the active layout puts on four fixed key places, over a
 * connection opened and closed within the call, and flips the sign of a d-pad axis.
 */
#include "platform/KeyboardPlaces.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace Platform
{

std::array<sf::Keyboard::Key, 4> keysInWasdPlaces()
{
    // The X key codes of W, A, S and D's places (evdev's codes plus 8).
    const KeyCode places[] = {25, 38, 39, 40};
    std::array<sf::Keyboard::Key, 4> keys;
    keys.fill(sf::Keyboard::Unknown);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return keys;
    XkbStateRec state{};
    const unsigned group = XkbGetState(display, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        // Level 0 is the symbol without Shift: on a French layout code 25 gives XK_z, so keys[0]
        // becomes Z. A symbol that is no plain Latin letter leaves Unknown.
        const KeySym symbol = XkbKeycodeToKeysym(display, places[i], static_cast<int>(group), 0);
        if (symbol >= XK_a && symbol <= XK_z)
            keys[i] = static_cast<sf::Keyboard::Key>(sf::Keyboard::A + static_cast<int>(symbol - XK_a));
        else if (symbol >= XK_A && symbol <= XK_Z)
            keys[i] = static_cast<sf::Keyboard::Key>(sf::Keyboard::A + static_cast<int>(symbol - XK_A));
    }
    XCloseDisplay(display);
    return keys;
}

float dpadUpward(float povY)
{
    return -povY;
}

} // namespace Platform
