// The last word of a run that cannot go on: what went wrong, in the fixed
// words the error stream has always carried, and what the player can do.
#pragma once

#include <string>

/// The error stream's text of a driver without shaders, which ends the game.
extern const char* const kNoShaderSupport;

/// What the player can do about the failure `message` that ended the game;
/// empty when a message box about it has been shown already (an empty resource).
std::string fatalAdvice(const std::string& message);

/// Tells the player why the game ends: "Velmora: <message>" on the error
/// stream and, where the platform shows them, a message box with the advice.
/// Returns once the player has seen it.
void reportFatalError(const std::string& message);
