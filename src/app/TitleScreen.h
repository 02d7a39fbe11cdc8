// The title picture the run opens with.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

class Bindings;
class RunAssets;
struct RunContext;

/// Shows the title picture with the player's keys and buttons in its controls
/// table, one picture a step, until a key or a pad button is let go (the mute
/// keys and those of a screen switch aside; a click does not), the window
/// closes, nothing (no key, button or mouse) has been touched for IdleSeconds
/// or, when `seconds` is positive, that time has passed.
/// The mute and full-screen keys work here too; Escape leaves the title like any
/// key. The picture is drawn again only when something may have changed it.
class TitleScreen
{
public:
    static constexpr float IdleSeconds = 30.f; ///< untouched this long, the title gives way to the attract mode

    /// How the title ended.
    enum class Outcome
    {
        Left,   ///< a key or a button (or the time given) left it, or the window closed
        Idle    ///< nobody touched anything for IdleSeconds
    };

    static Outcome show(RunContext& run, float seconds);
    /// Draws the title picture with `bindings` in its controls table into the drawing space.
    static void drawPicture(sf::RenderTarget& target, RunAssets& assets, const Bindings& bindings);
};
