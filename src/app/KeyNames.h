// The names of the keys as the panel shows them and settings.ini keeps them.
#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <string>

/// Key names both ways. SFML's key codes follow the keyboard's layout, so the
/// letter named is the one printed on the key.
class KeyNames
{
public:
    /// The key's name ("A", "Up", "LShift", "F11"), "" for a key without one.
    static std::string name(sf::Keyboard::Key key);
    /// The key of `name` (exact, as name() writes it), or sf::Keyboard::Unknown.
    static sf::Keyboard::Key key(const std::string& name);
};
