#include "platform/Screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <dlfcn.h>

#include <chrono>
#include <thread>
#include <vector>

namespace Platform
{
namespace
{

/// The game's own connection to the X server the window lives on; the
/// graphics library keeps its connection to itself.
Display* display()
{
    static Display* const connection = XOpenDisplay(nullptr);
    return connection;
}

/// The 32-bit values of a window property (CARDINAL or WINDOW), empty when it is unset.
std::vector<long> longProperty(Display* x, ::Window window, const char* name, Atom type)
{
    std::vector<long> values;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 1024, False, type, &actualType, &actualFormat,
                           &count, &after, &data) == Success &&
        data != nullptr)
    {
        if (actualType == type && actualFormat == 32)
            values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return values;
}

/// True when a window manager that follows the desktop conventions runs.
bool hasWindowManager(Display* x)
{
    return !longProperty(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

} // namespace

ScreenRect workArea(sf::WindowHandle)
{
    Display* x = display();
    if (x == nullptr)
        return {0, 0, 0, 0};
    const ::Window root = DefaultRootWindow(x);
    const std::vector<long> area = longProperty(x, root, "_NET_WORKAREA", XA_CARDINAL);
    const std::vector<long> current = longProperty(x, root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    std::size_t desktop = current.empty() ? 0 : static_cast<std::size_t>(current[0]);
    if (area.size() >= 4 * (desktop + 1))
        return {static_cast<int>(area[4 * desktop]), static_cast<int>(area[4 * desktop + 1]),
                static_cast<int>(area[4 * desktop + 2]), static_cast<int>(area[4 * desktop + 3])};
    const int screen = DefaultScreen(x);
    return {0, 0, DisplayWidth(x, screen), DisplayHeight(x, screen)};
}

FrameMargins frameMargins(sf::WindowHandle window)
{
    Display* x = display();
    if (x == nullptr || !hasWindowManager(x))
        return {0, 0, 0, 0};
    // The window manager frames a new window shortly after it appears.
    for (int tries = 0; tries < 200; ++tries)
    {
        const std::vector<long> extents = longProperty(x, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        if (extents.size() == 4)
            return {static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3])};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {0, 0, 0, 0};
}

void setFullScreen(sf::WindowHandle window, bool fullScreen)
{
    Display* x = display();
    if (x == nullptr)
        return;
    const ::Window root = DefaultRootWindow(x);
    if (hasWindowManager(x))
    {
        // Asked of the window manager, which puts the window over the whole
        // display it is on and takes its frame away.
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(x, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = fullScreen ? 1 : 0; // add or remove
        event.xclient.data.l[1] = static_cast<long>(XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False));
        event.xclient.data.l[3] = 1; // from an application
        XSendEvent(x, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    else if (fullScreen)
    {
        // Without a window manager nothing frames the window: it only has to cover the screen.
        const int screen = DefaultScreen(x);
        XMoveResizeWindow(x, window, 0, 0, static_cast<unsigned>(DisplayWidth(x, screen)),
                          static_cast<unsigned>(DisplayHeight(x, screen)));
        XRaiseWindow(x, window);
    }
    XFlush(x);
}

int refreshRate(sf::WindowHandle window)
{
    // The X server's resize-and-rotate extension knows the rate; its library is
    // loaded when there (the graphics library needs it too), so the game builds
    // without its headers and runs without it.
    struct Configuration;
    using GetInfo = Configuration* (*)(Display*, ::Window);
    using CurrentRate = short (*)(Configuration*);
    using FreeInfo = void (*)(Configuration*);
    static void* const library = dlopen("libXrandr.so.2", RTLD_LAZY | RTLD_LOCAL);
    Display* const x = display();
    if (!library || !x)
        return 0;
    const auto getInfo = reinterpret_cast<GetInfo>(dlsym(library, "XRRGetScreenInfo"));
    const auto currentRate = reinterpret_cast<CurrentRate>(dlsym(library, "XRRConfigCurrentRate"));
    const auto freeInfo = reinterpret_cast<FreeInfo>(dlsym(library, "XRRFreeScreenConfigInfo"));
    if (!getInfo || !currentRate || !freeInfo)
        return 0;
    Configuration* const info = getInfo(x, static_cast<::Window>(window));
    if (!info)
        return 0;
    const int rate = currentRate(info);
    freeInfo(info);
    return rate > 0 ? rate : 0;
}

} // namespace Platform
