#include "platform/GraphicsCheck.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace Platform
{
namespace
{

/// The display the window would open, as the player knows it.
std::string displayName()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return "";
    return name;
}

/// True when the display has GLX and a double-buffered RGBA visual for it,
/// which is what the window's OpenGL context is made from.
bool offersOpenGL(Display* display)
{
    int errorBase = 0;
    int eventBase = 0;
    if (!glXQueryExtension(display, &errorBase, &eventBase))
        return false;
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr)
        return false;
    XFree(visual);
    return true;
}

} // namespace

GraphicsSupport checkGraphics(std::string& problem)
{
    const std::string name = displayName();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        if (name.empty())
            problem = "No X display to open a window on: DISPLAY is not set. "
                      "Start Velmora from a desktop session, or set DISPLAY to a running X server.";
        else
            problem = "Cannot open the X display \"" + name + "\". "
                      "Check that its X server is running and lets you connect, or set DISPLAY to one that does.";
        return GraphicsSupport::NoDisplay;
    }
    const bool openGL = offersOpenGL(display);
    XCloseDisplay(display);
    if (!openGL)
    {
        problem = "The X display \"" + name + "\" offers no OpenGL (no GLX visual). "
                  "Velmora draws with OpenGL: install or enable an OpenGL driver for this display.";
        return GraphicsSupport::NoOpenGL;
    }
    return GraphicsSupport::Ready;
}

} // namespace Platform
