// The picture the window shows as its icon, carried in the executable next to
// the resources but outside their catalogue.
#pragma once

#include "platform/EmbeddedBytes.h"

namespace Platform
{

/// The window icon as a PNG file (64 x 64, 8-bit RGBA).
EmbeddedBytes windowIconPng();

} // namespace Platform
