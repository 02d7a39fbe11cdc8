// Our stand-in for a modal message box: on this platform the caption and the
// text go to the error stream, since the game may run without a desktop.
#pragma once

#include <string>

namespace Platform
{

/// Shows `text` under `caption` and returns when the user has seen it.
void showMessageBox(const std::string& text, const std::string& caption);

} // namespace Platform
