// The desktop around the game window: its work area, the window's frame, and
// full screen.
#pragma once

#include <SFML/Window/WindowHandle.hpp>

namespace Platform
{

/// A rectangle in desktop pixels.
struct ScreenRect
{
    int left;   ///< x of the left edge
    int top;    ///< y of the top edge
    int width;  ///< width in pixels
    int height; ///< height in pixels
};

/// How far the window's frame reaches beyond its drawing area on each side.
struct FrameMargins
{
    int left;   ///< left border
    int top;    ///< title bar and top border
    int right;  ///< right border
    int bottom; ///< bottom border
};

/// The part of the desktop where windows belong (panels and task bars left
/// out) on the display that holds `window`.
ScreenRect workArea(sf::WindowHandle window);
/// The frame the desktop has put around `window` (all zero without one).
FrameMargins frameMargins(sf::WindowHandle window);
/// Makes `window` cover its whole display without a frame, or gives it its
/// frame back; the caller restores the size and place it had before.
void setFullScreen(sf::WindowHandle window, bool fullScreen);
/// The refresh rate, in refreshes a second, of the display that holds
/// `window`; 0 when the system cannot say.
int refreshRate(sf::WindowHandle window);

} // namespace Platform
