/*
 * Maps level text values to tile codes 0 to 31 and decides who may cross.
 */
#include "world/TileRules.h"

int tileCodeOf(int value)
{
    if (value >= 16 && value <= 24)
        return value - 16;
    if (value >= 26 && value <= 48)
        return value - 17;
    return 0;
}

bool isPassable(int code, int realm)
{
    return code == 0 || code == 13 || (realm == Shadow && code > 16);
}
