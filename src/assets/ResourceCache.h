// The run's owner of decoded pictures and their textures.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>

/// Decodes embedded pictures into textures. Entries never move, so a returned
/// reference stays valid until the cache is destroyed.
class ResourceCache
{
public:
    /// (Re)decodes the picture of resource `id` into textures[id], switches smooth
    /// filtering on and returns it. Every call decodes and uploads again.
    sf::Texture& getTexture(int id);

    std::map<int, sf::Image> images;     ///< last decoded picture of each id
    std::map<int, sf::Texture> textures; ///< texture made from that picture
};
