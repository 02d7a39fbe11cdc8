#include "platform/HeldKeys.h"

namespace Platform
{

// Windows answers a key's held state (GetAsyncKeyState, which SFML calls)
// from memory, with no request to another process: SFML's call is as cheap
// as a reading.
void forgetHeldKeys()
{
}

bool isKeyHeld(sf::Keyboard::Key key)
{
    return sf::Keyboard::isKeyPressed(key);
}

} // namespace Platform
