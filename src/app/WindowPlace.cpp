#include "app/WindowPlace.h"

namespace
{

/// The start of a span of `length` at `start`, moved into [areaStart, areaStart + areaLength).
int fitSpan(int start, int length, int areaStart, int areaLength)
{
    if (length > areaLength)
        return areaStart + (areaLength - length) / 2;
    if (start < areaStart)
        return areaStart;
    if (start + length > areaStart + areaLength)
        return areaStart + areaLength - length;
    return start;
}

} // namespace

Platform::ScreenRect WindowPlace::fit(Platform::ScreenRect outer, Platform::ScreenRect area)
{
    outer.left = fitSpan(outer.left, outer.width, area.left, area.width);
    outer.top = fitSpan(outer.top, outer.height, area.top, area.height);
    return outer;
}
