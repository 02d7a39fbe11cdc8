#include "app/TitleScreen.h"

#include "app/HookedRenderWindow.h"
#include "app/InputState.h"
#include "app/PlayerChoices.h"
#include "app/RunAssets.h"
#include "app/RunAudio.h"
#include "app/RunContext.h"
#include "app/StepClock.h"
#include "app/StillRefresh.h"
#include "resources/ResourceIds.h"

#include <SFML/Graphics/Sprite.hpp>

void TitleScreen::show(RunContext& run, float seconds)
{
    sf::Clock shown;
    sf::Sprite title;
    title.setTexture(run.assets.resources.getTexture(Res::TitleScreen), false);
    title.setPosition(0.f, 0.f);
    StepClock steps(run.clock.getElapsedTime());
    run.input.escapeQuits = false;
    bool left = false;
    StillRefresh refresh;
    while (run.window.isOpen() && !left)
    {
        steps.awaitDue(run.clock);
        run.input.update();
        if (run.input.muteToggle)
            run.choices.toggleMute();
        if (run.input.screenToggle)
            run.choices.switchScreen(run.window);
        left = run.input.released || (seconds > 0.f && shown.getElapsedTime().asSeconds() > seconds);
        run.audio.hear({}, run.choices.settings.audio, false, run.clock.getElapsedTime());
        if (!refresh.due(run.clock.getElapsedTime(), run.input.stillStale || run.input.screenToggle))
            continue;
        run.window.clear(sf::Color(0, 0, 0, 255));
        run.window.draw(title, sf::RenderStates::Default);
        run.window.display();
    }
    run.input.escapeQuits = true;
    // The title shows once a run: its picture need not stay for the attempts.
    run.assets.resources.forget(Res::TitleScreen);
}
