// Angles in the game's rules and elsewhere.
#pragma once

namespace Turns
{
/// The true half turn, for code whose results do not depend on the game's rounded digits.
inline constexpr double Pi = 3.14159265358979323846;
/// The rounded half turn of the game's rules: the ground's waves and the sun's path are
/// computed with these digits, and the picture depends on them.
inline constexpr double RoundedPi = 3.14;
/// The rounded whole turn that the sun's heading is reduced by.
inline constexpr double RoundedTwoPi = 6.28;
/// The rounded quarter turn from the heading to the view's rows, in single precision.
inline constexpr float RoundedHalfPi = 1.57f;
} // namespace Turns
