// What the game window needs from the desktop, checked before the window is
// made: the graphics library ends the process without a word of ours (an
// abort, a crash) when there is no display or no OpenGL on it.
#pragma once

#include <string>

namespace Platform
{

/// Whether a window with an OpenGL context can be made.
enum class GraphicsSupport
{
    Ready,    ///< a display can be opened and it offers OpenGL
    NoDisplay, ///< no display can be opened
    NoOpenGL  ///< the display offers no OpenGL
};

/// Checks the display and its OpenGL. When the answer is not Ready, `problem`
/// receives a sentence for the player saying what is missing and what to do.
GraphicsSupport checkGraphics(std::string& problem);

} // namespace Platform
