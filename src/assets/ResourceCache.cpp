/*
 * Decodes a picture into a local image first, so a failed decode throws before either map changes.
 */
#include "assets/ResourceCache.h"

#include "assets/ResourceBytes.h"

#include <stdexcept>

sf::Texture& ResourceCache::getTexture(int id)
{
    const Platform::EmbeddedBytes bytes = loadResourceBytes(id);
    sf::Image decoded;
    if (!decoded.loadFromMemory(bytes.data, bytes.size))
        throw std::runtime_error("Failed to load image from memory.");
    images[id] = decoded;
    // A repeated id reuses the same texture object.
    sf::Texture& texture = textures[id];
    (void)texture.loadFromImage(images[id]);
    texture.setSmooth(true);
    return texture;
}
