#include "platform/RasteriserThreads.h"

namespace Platform
{

// Windows' own OpenGL renderer and the graphics cards' drivers fill on threads
// of their own keeping; Mesa's CPU rasteriser is not what the game meets there.
int spreadRasteriserThreads()
{
    return 0;
}

} // namespace Platform
