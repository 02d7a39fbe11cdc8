#include "platform/KeyboardPlaces.h"

#include <windows.h>

namespace Platform
{

std::array<sf::Keyboard::Key, 4> keysInWasdPlaces()
{
    // The set-1 scan codes of W, A, S and D's places.
    const UINT places[] = {0x11, 0x1E, 0x1F, 0x20};
    std::array<sf::Keyboard::Key, 4> keys;
    keys.fill(sf::Keyboard::Unknown);
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        // The letters' virtual-key codes are their capitals.
        const UINT virtualKey = MapVirtualKeyW(places[i], MAPVK_VSC_TO_VK);
        if (virtualKey >= 'A' && virtualKey <= 'Z')
            keys[i] = static_cast<sf::Keyboard::Key>(sf::Keyboard::A + static_cast<int>(virtualKey - 'A'));
    }
    return keys;
}

float dpadUpward(float povY)
{
    return povY;
}

} // namespace Platform
