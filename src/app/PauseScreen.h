// The pause: the last picture still, with the pause panel over it.
#pragma once

struct RunContext;

/// Shows the presenter's still with the pause panel over it until P or the
/// pad's start button is pressed again (or the window closes). The music plays
/// on, quieter; the effects stop; the panel's volumes are kept as they change.
/// The picture is drawn again only when something may have changed it.
class PauseScreen
{
public:
    static void show(RunContext& run);
};
