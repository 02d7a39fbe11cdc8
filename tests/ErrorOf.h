// The message a failing step of the game reports, for the tests of failures.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

/// The message of the std::runtime_error that `action` throws, or "" when it succeeds.
inline std::string errorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "";
}
