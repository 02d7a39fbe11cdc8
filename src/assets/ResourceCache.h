// The run's owner of the pictures' textures.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>

/// Uploads each embedded picture once and keeps its texture only: the decoded
/// pixels go as soon as they are uploaded (on a software rasteriser the texture
/// is itself a copy in main memory). Entries never move, so a returned
/// reference stays valid until the picture is forgotten or the cache is
/// destroyed; the sprites and animations that show a picture point into the
/// cache, which therefore outlives them (RunAssets holds it for the run).
class ResourceCache
{
public:
    /// The texture of picture `id` with smooth filtering, decoded and uploaded
    /// on the first request.
    const sf::Texture& getTexture(int id);
    /// The texture of frame strip `id` without filtering (a frame's edge must
    /// not blend in its neighbour's pixels), shared by every animation of it.
    const sf::Texture& getStripTexture(int id);
    /// Lets go of picture `id`'s textures, for a picture shown once in a run;
    /// nothing may show them any more.
    void forget(int id);
    /// Picture `id` decoded for reading its pixels, kept nowhere.
    static sf::Image decodePicture(int id);

private:
    /// The entry of `id` in `textures`, uploaded with `smooth` filtering when new.
    static const sf::Texture& upload(std::map<int, sf::Texture>& textures, int id, bool smooth);

    std::map<int, sf::Texture> smoothTextures; ///< id -> texture with smooth filtering
    std::map<int, sf::Texture> stripTextures;  ///< id -> texture without filtering
};
