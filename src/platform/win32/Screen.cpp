/*
 * Finds a window's usable desktop area, frame thickness and refresh rate, and switches it between
 * windowed and borderless full screen. The monitor queries take the one nearest the window, so a
 * window lying off every screen still gets an answer. The style saved on going full screen is the
 * only state kept: leaving puts it back, and leaving without having entered changes nothing.
 */
#include "platform/Screen.h"

#include <windows.h>

namespace Platform
{
namespace
{

/// The window's style before it went full screen.
LONG_PTR windowedStyle = 0;

} // namespace

ScreenRect workArea(sf::WindowHandle window)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const RECT& r = info.rcWork;
    // Coordinates span the whole desktop, so left and top can be negative on a second monitor.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

FrameMargins frameMargins(sf::WindowHandle window)
{
    RECT outer = {}, inner = {};
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &inner))
        return {0, 0, 0, 0};
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    // With outer.left 100, origin.x 108, inner.right 800 and outer.right 916, the left and right
    // margins are both 8.
    return {origin.x - outer.left, origin.y - outer.top, outer.right - (origin.x + inner.right),
            outer.bottom - (origin.y + inner.bottom)};
}

void setFullScreen(sf::WindowHandle window, bool fullScreen)
{
    if (fullScreen)
    {
        MONITORINFO info = {};
        info.cbSize = sizeof(info);
        if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
            return;
        windowedStyle = GetWindowLongPtrW(window, GWL_STYLE);
        SetWindowLongPtrW(window, GWL_STYLE, (windowedStyle & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
        const RECT& r = info.rcMonitor;
        SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    }
    else if (windowedStyle != 0)
    {
        SetWindowLongPtrW(window, GWL_STYLE, windowedStyle);
        // Applies the restored style only; position and size stay the monitor's until the caller
        // sets them.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    }
}

int refreshRate(sf::WindowHandle window)
{
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
        return 0;
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    if (!EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &mode))
        return 0;
    // 0 and 1 stand for the hardware's own default, which the system does not name.
    return mode.dmDisplayFrequency > 1 ? static_cast<int>(mode.dmDisplayFrequency) : 0;
}

} // namespace Platform
