/*
 * Holds the game in a loop of its own until the pause ends, so the caller gets control back only
 * then. Each pass waits for the clock, updates the input, hands it to the panel, stores what
 * changed and redraws if needed. Volumes and bindings are edited in place in the run's settings,
 * while smooth motion is copied back from the panel.
 */
#include "app/PauseScreen.h"

#include "app/HookedRenderWindow.h"
#include "app/InputState.h"
#include "app/PausePanel.h"
#include "app/PlayerChoices.h"
#include "app/Presenter.h"
#include "app/RunAssets.h"
#include "app/RunAudio.h"
#include "app/RunContext.h"
#include "app/StepClock.h"
#include "app/StillRefresh.h"
#include "world/DrawingSpace.h"

#include <SFML/Graphics/Sprite.hpp>

void PauseScreen::show(RunContext& run)
{
    InputState& input = run.input;
    AudioLevels& levels = run.choices.settings.audio;
    PausePanel panel(input.actions, run.choices.settings.smoothMotion);
    run.audio.stopEffects(run.clock.getElapsedTime());
    run.audio.hearPaused(levels, run.clock.getElapsedTime());
    const sf::IntRect picture = run.presenter.picture;
    sf::Sprite shown(run.presenter.still, picture);
    // Scales from the still's pixels to drawing units: a 1280 x 800 picture gets 0.5 both ways to
    // cover 640 x 400.
    shown.setScale(static_cast<float>(DrawingSpace::Width) / static_cast<float>(picture.width),
                   static_cast<float>(DrawingSpace::Height) / static_cast<float>(picture.height));
    // The panel's own pace: nothing of the attempt runs here.
    StepClock frames(run.clock.getElapsedTime());
    StillRefresh refresh;
    while (run.window.isOpen())
    {
        frames.awaitDue(run.clock);
        // Set before the update, so a wait begun in one pass takes its key or button from the
        // next.
        input.capturing = panel.capturing;
        input.update();
        if (input.screenToggle)
            run.choices.switchScreen(run.window);
        if (input.muteToggle)
            run.choices.toggleMute();
        if (input.pauseToggle || !run.window.isOpen())
            break;
        // Copied before the panel handles the input, since looksLike below compares the two
        // states.
        const PausePanel before = panel;
        PausePanel::Input taken;
        taken.actions = input.actions;
        taken.key = input.pressedKey;
        taken.button = input.pressedButton;
        const bool changed = panel.handle(taken, levels, run.choices.settings.controls, run.choices.defaults);
        if (changed)
        {
            run.choices.settings.smoothMotion = panel.smoothMotion;
            run.choices.save();
        }
        run.audio.hearPaused(levels, run.clock.getElapsedTime());
        if (!refresh.due(run.clock.getElapsedTime(), changed || !panel.looksLike(before) || input.stillStale ||
                                                         input.muteToggle || input.screenToggle))
            continue;
        run.window.clear(sf::Color(0, 0, 0, 255));
        run.window.draw(shown, sf::RenderStates::Default);
        panel.draw(run.window, run.assets.resources, run.assets.texts, levels, run.choices.settings.controls);
        run.window.display();
    }
    // The loop can end while the panel still waits for a key.
    input.capturing = false;
    run.presenter.releaseStill();
}
