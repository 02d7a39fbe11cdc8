// One draw call of a built view, as the view and the occlusion cull pass it on.
#pragma once

#include <SFML/System/Vector2.hpp>

class Animation;

/// A range of quads of the view's vertices, or the two sprites of `animation`
/// at the place and scale the view chose for them this picture.
struct DrawItem
{
    int first;                                   ///< first vertex of a quad range
    int count;                                   ///< number of vertices (0 for a sprite item)
    const Animation* animation;                  ///< sprites to draw, or null for a quad range
    sf::Vector2f at = sf::Vector2f(0.f, 0.f);    ///< where the view puts the sprites
    sf::Vector2f scale = sf::Vector2f(1.f, 1.f); ///< how the view scales them
};

/// How a built view is sent to OpenGL.
enum class Submission
{
    Exact,          ///< every row quad in its row's draw call, blended: cheap where a GPU fills
    OcclusionCulled ///< the same picture through the occlusion cull: hidden quads left out, blending only where it shows
};
