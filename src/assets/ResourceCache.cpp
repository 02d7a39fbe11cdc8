/*
 * Serves textures from two maps, one smooth and one unfiltered, filling an entry at its first
 * request. Both getters go through upload(), so a picture asked for both ways is decoded twice. A
 * failed decode throws and is tried afresh next time.
 */
#include "assets/ResourceCache.h"

#include "assets/ResourceBytes.h"

#include <stdexcept>

const sf::Texture& ResourceCache::getTexture(int id)
{
    return upload(smoothTextures, id, true);
}

const sf::Texture& ResourceCache::getStripTexture(int id)
{
    return upload(stripTextures, id, false);
}

void ResourceCache::forget(int id)
{
    // Erasing an absent id does nothing, so either map may lack the picture.
    smoothTextures.erase(id);
    stripTextures.erase(id);
}

sf::Image ResourceCache::decodePicture(int id)
{
    const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
    sf::Image decoded;
    if (!decoded.loadFromMemory(bytes.data, bytes.size))
        throw std::runtime_error("Failed to load image from memory.");
    return decoded;
}

const sf::Texture& ResourceCache::upload(std::map<int, sf::Texture>& textures, int id, bool smooth)
{
    const auto found = textures.find(id);
    if (found != textures.end())
        return found->second;
    // Decoded first, so that a picture that fails leaves no empty entry behind.
    const sf::Image decoded = decodePicture(id);
    sf::Texture& texture = textures[id];
    (void)texture.loadFromImage(decoded);
    texture.setSmooth(smooth);
    return texture;
}
