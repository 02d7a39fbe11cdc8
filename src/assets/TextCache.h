// The run's owner of the dialogue font and of the text resources.
#pragma once

#include <SFML/Graphics/Font.hpp>

#include <map>
#include <string>

/// Holds the dialogue font and the text resources (shader sources, level).
class TextCache
{
public:
    /// Stores the bytes of resource `id` as texts[id] (replacing an earlier copy)
    /// and returns a copy of them.
    std::string getText(int id);

    std::map<int, sf::Font> fonts;    ///< fonts by resource id, filled by the Hud
    std::map<int, std::string> texts; ///< text resources by id
};
