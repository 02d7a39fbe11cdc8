// Which keys sit where on the player's keyboard, and which way up the pad's
// D-pad reads: what SFML 2.5 hands over in each system's own terms.
#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <array>

namespace Platform
{

/// The keys (SFML's codes, which follow the layout) in the places of W, A, S
/// and D on a QWERTY keyboard, in that order, as the system says for the
/// player's layout: Z, Q, S, D on AZERTY. sf::Keyboard::Unknown for a place
/// the system cannot name, or whose key is no letter.
std::array<sf::Keyboard::Key, 4> keysInWasdPlaces();

/// The D-pad's vertical axis as SFML reads it on this system, turned so that
/// up is positive (DirectInput's way; Linux's joystick driver has down positive).
float dpadUpward(float povY);

} // namespace Platform
