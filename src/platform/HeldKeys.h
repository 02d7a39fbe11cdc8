// The keyboard's held keys, read from the system once a step.
#pragma once

#include <SFML/Window/Keyboard.hpp>

namespace Platform
{

/// Lets the held state read last go: the next isKeyHeld reads the whole
/// keyboard anew. Called once a step, so that a step's keys cost one request
/// to the system (SFML asks the X server once for every key it is asked about).
void forgetHeldKeys();

/// True while `key` (SFML's code, which follows the layout) is held, as the
/// keyboard read once since the last forgetHeldKeys says; false for a key the
/// layout has no place for, or where the keyboard cannot be read.
bool isKeyHeld(sf::Keyboard::Key key);

} // namespace Platform
