// The game's picture: every frame is drawn in this space, whatever the size of
// the window or the screen it is shown on.
#pragma once

namespace DrawingSpace
{
inline constexpr int Width = 640;  ///< drawing units across (pixels of the small window)
inline constexpr int Height = 400; ///< drawing units down
} // namespace DrawingSpace
