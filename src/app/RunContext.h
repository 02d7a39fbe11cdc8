// What the title, the attempts and the pause share while the run lasts.
#pragma once

#include <SFML/System/Clock.hpp>

class InputState;
class PlayerChoices;
class Presenter;
class RunAssets;
class RunAudio;
class StepLog;
namespace Qorv
{
class HookedRenderWindow;
} // namespace Qorv

/// The run's parts, owned by the game and lent to each of its screens.
struct RunContext
{
    Qorv::HookedRenderWindow& window; ///< where everything is shown
    const sf::Clock& clock;           ///< the run's real time, from the window's opening
    InputState& input;                ///< the keys, the pad and the window's events
    PlayerChoices& choices;           ///< the settings as they change
    RunAudio& audio;                  ///< the mixer and the music
    RunAssets& assets;                ///< caches and shader programs
    Presenter& presenter;             ///< shows the attempts' pictures
    StepLog& log;                     ///< the step log, when asked for
};
