// The outline of the Beast's tusk, the game's emblem: a horn tapering from its
// root to a point along a gentle curve.
#pragma once

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace Art
{

/// Polygon of a horn from `root` to `tip`, `width` thick at the root, bowed
/// sideways by `bend` (positive bows it to the right of the root-to-tip
/// direction on screen). `narrowSide` in 0..1 trims that share of the width
/// from the bowed side, which gives a shading stripe when drawn on top.
std::vector<sf::Vector2f> tuskOutline(sf::Vector2f root, sf::Vector2f tip, float width, float bend,
                                      float narrowSide = 0.f);

} // namespace Art
