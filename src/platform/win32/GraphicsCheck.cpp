#include "platform/GraphicsCheck.h"

namespace Platform
{

// A Windows program with a window always runs on a desktop, and every Windows
// has OpenGL (at worst the system's own 1.1 renderer, which the game's shader
// test then turns away with its own message).
GraphicsSupport checkGraphics(std::string& problem)
{
    problem.clear();
    return GraphicsSupport::Ready;
}

} // namespace Platform
