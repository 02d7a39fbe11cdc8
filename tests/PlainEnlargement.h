// The picture's enlargement in its plain form, for tests.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

/// The enlargement worked out pixel by pixel, as the game's enlarging
/// program does it: each target pixel's centre mapped into the picture,
/// moved to the middle of its picture pixel unless it lies in the block's
/// last target pixel, and read with linear filtering (the edge pixels
/// repeated beyond the picture), in doubles. Where the scale is whole, every
/// read falls on a pixel's middle: plain doubling, tripling... It is the
/// oracle of the enlargement on the CPU (BlockEnlargement) and of the program.
class PlainEnlargement
{
public:
    static sf::Image enlarge(const sf::Image& picture, sf::Vector2u size);
    /// The largest difference of one colour channel between two pictures, what
    /// an enlargement is held to against the plain one; 256 where their sizes differ.
    static int largestDifference(const sf::Image& a, const sf::Image& b);
};
