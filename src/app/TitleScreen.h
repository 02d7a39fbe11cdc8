// The title picture the run opens with.
#pragma once

struct RunContext;

/// Shows the title picture, one picture a step, until a key or a pad button
/// is let go (M and the keys of a screen switch aside), the window closes or,
/// when `seconds` is positive, that time has passed. M mutes and F11 or
/// Alt+Enter switches the screen here too; Escape leaves the title like any key.
/// The picture is drawn again only when something may have changed it.
class TitleScreen
{
public:
    static void show(RunContext& run, float seconds);
};
