// Modal message boxes. Our stand-in on this platform writes the caption and
// the text to the error stream, since the game may run without a desktop.
#pragma once

#include <string>

namespace Platform
{

/// Shows `text` under `caption` and returns when the user has seen it.
void showMessageBox(const std::string& text, const std::string& caption);

/// Says why the game ends: "Velmora: <message>" on the error stream and, on a
/// desktop, a box captioned "Velmora" with the error icon, the message and
/// `advice` (none when `advice` is empty: a box has told the player already).
/// Returns when the player has closed it.
void showFatalError(const std::string& message, const std::string& advice);

} // namespace Platform
