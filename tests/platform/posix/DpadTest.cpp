// The D-pad the same way up as the sticks: joydev has down positive.
#include "app/InputState.h"

#include <gtest/gtest.h>

namespace
{

// Read by the axis lambda at each call, so a case sets it before update().
float dpadY = 0.f;

InputDevices dpadOnly()
{
    // Every other axis rests at 0 and no key or button is down, so only PovY can set an action.
    return InputDevices{[](sf::Keyboard::Key) { return false; },
                        [](unsigned, sf::Joystick::Axis axis) { return axis == sf::Joystick::PovY ? dpadY : 0.f; },
                        [](unsigned, unsigned) { return false; }, [](sf::Window*, sf::Event&) { return false; },
                        [](unsigned) { return true; }};
}

TEST(Dpad, PressedUpWalksForwardOnLinux)
{
    const std::pair<float, std::uint32_t> cases[] = {{-100.f, ActForward}, {-(-100.f), ActBackward}, {0.f, 0u}};
    for (const auto& [value, bit] : cases)
    {
        dpadY = value;
        // Built anew for each case, so nothing held carries over.
        InputState input(nullptr, 0, dpadOnly());
        input.update();
        // Compares the whole mask: a stray extra bit fails too.
        EXPECT_EQ(input.actions, bit) << value;
    }
}

} // namespace
