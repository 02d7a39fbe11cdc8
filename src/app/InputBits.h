// The action bits a step reads: what the input hands the hero and the autopilot.
#pragma once

#include <cstdint>

/// Action bits of one frame; which keys and buttons set them is the action table's (app/ActionTable).
enum Action : std::uint32_t
{
    ActQuit = 0x2,        ///< the quit key pressed (the window closes too)
    ActKeyL = 0x4,        ///< L released
    ActTogglePin = 0x8,   ///< the pin key or button released
    ActKeyE = 0x10,       ///< E or joystick button 5 released
    ActTurnLeft = 0x20,   ///< a turn-left key, or the stick left, held
    ActTurnRight = 0x40,  ///< a turn-right key, or the stick right, held
    ActForward = 0x80,    ///< a forward key, or the stick up, held
    ActBackward = 0x100,  ///< a backward key, or the stick down, held
    ActAttack = 0x200,    ///< the thrust key or button held
    ActChaos = 0x400,     ///< the Chaos key or button held
    ActDarkness = 0x800,  ///< the Darkness key or button held
    ActShadow = 0x1000    ///< the Shadow key or button held
};
