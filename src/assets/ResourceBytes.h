// The bytes of one embedded resource, with the game's failure messages.
#pragma once

#include "platform/EmbeddedBytes.h"

/// Looks up resource `id`. Throws std::runtime_error with "Failed to find resource.",
/// "Size of resource is 0." (after showing it in a message box), "Failed to load
/// resource." or "Failed to lock resource." at the first step that yields nothing.
Platform::EmbeddedBytes loadResourceBytes(int id);
