// The pause panel's choice of volume and of smooth motion, from the action bits of each update.
#include "app/InputState.h"
#include "app/PausePanel.h"

#include <gtest/gtest.h>

namespace
{

TEST(PausePanelTest, UpDownChooseAndLeftRightChangeByAStepWithinTheRange)
{
    AudioLevels levels;
    levels.musicVolume = 50;
    levels.effectsVolume = 100;
    // W held as the pause began moves nothing until pressed again.
    PausePanel panel(ActForward | ActTurnLeft);
    struct Step
    {
        std::uint32_t actions;
        bool changed;
        int selected, music, effects;
    };
    const Step steps[] = {
        {ActForward | ActTurnLeft, false, PausePanel::MusicRow, 50, 100},
        {0, false, PausePanel::MusicRow, 50, 100},
        {ActTurnLeft, true, PausePanel::MusicRow, 40, 100},
        {ActTurnLeft, false, PausePanel::MusicRow, 40, 100}, // held: once
        {ActTurnRight, true, PausePanel::MusicRow, 50, 100},
        {ActBackward, false, PausePanel::EffectsRow, 50, 100},
        {ActTurnRight, false, PausePanel::EffectsRow, 50, 100}, // already the loudest
        {0, false, PausePanel::EffectsRow, 50, 100},
        {ActTurnLeft, true, PausePanel::EffectsRow, 50, 90},
        {ActForward, false, PausePanel::MusicRow, 50, 90},
        {ActTurnLeft | ActTurnRight, false, PausePanel::MusicRow, 50, 90}, // both: no change
        {ActBackward, false, PausePanel::EffectsRow, 50, 90},
        {0, false, PausePanel::EffectsRow, 50, 90},
        {ActBackward, false, PausePanel::SmoothRow, 50, 90},
        {0, false, PausePanel::SmoothRow, 50, 90},
        {ActBackward, false, PausePanel::ControlsRow, 50, 90},
        {0, false, PausePanel::ControlsRow, 50, 90},
        {ActBackward, false, PausePanel::ControlsRow, 50, 90}, // the last row
        {0, false, PausePanel::ControlsRow, 50, 90},
        {ActForward, false, PausePanel::SmoothRow, 50, 90},
        {0, false, PausePanel::SmoothRow, 50, 90},
        {ActTurnLeft, true, PausePanel::SmoothRow, 50, 90},   // the switch flips, the volumes stay
        {0, false, PausePanel::SmoothRow, 50, 90},
        {ActForward, false, PausePanel::EffectsRow, 50, 90},
        {0, false, PausePanel::EffectsRow, 50, 90},
        {ActForward, false, PausePanel::MusicRow, 50, 90},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.actions);
        EXPECT_EQ(panel.handle(s.actions, levels), s.changed);
        EXPECT_EQ(panel.selected, s.selected);
        EXPECT_EQ(levels.musicVolume, s.music);
        EXPECT_EQ(levels.effectsVolume, s.effects);
    }
    EXPECT_FALSE(panel.smoothMotion);
    // Down to silence and no further.
    for (int i = 0; i < 12; ++i)
    {
        panel.handle(0, levels);
        panel.handle(ActTurnLeft, levels);
    }
    EXPECT_EQ(levels.musicVolume, 0);
    EXPECT_FALSE(levels.muted);
}

} // namespace

namespace
{

// The Controls page, reached from the volumes page's fourth row: each step is one
// update's action bits and, while the panel waits for a binding, the key or button pressed.
TEST(PausePanelTest, TheControlsPageBindsKeysAndButtonsMovesTakenOnesAndRestoresTheDefaults)
{
    using K = sf::Keyboard;
    const Bindings defaults;
    Bindings bindings;
    AudioLevels levels;
    PausePanel panel(0);
    const auto step = [&](std::uint32_t actions, K::Key key = K::Unknown, int button = -1) {
        PausePanel::Input input;
        input.actions = actions;
        input.key = key;
        input.button = button;
        const bool changed = panel.handle(input, levels, bindings, defaults);
        panel.handle(PausePanel::Input(), levels, bindings, defaults); // let go
        return changed;
    };
    step(ActBackward);
    step(ActBackward);
    step(ActBackward);
    EXPECT_EQ(panel.selected, PausePanel::ControlsRow);
    step(ActTurnRight);
    ASSERT_TRUE(panel.onControls);

    struct Case
    {
        const char* what;
        int row;          ///< the action chosen, or DefaultsRow
        K::Key key;       ///< pressed while capturing
        int button;       ///< pressed while capturing
        bool changed;
        const char* said; ///< a piece of what the panel says
    };
    const int forward = static_cast<int>(Control::Forward), thrust = static_cast<int>(Control::Thrust),
              pin = static_cast<int>(Control::Pin);
    const Case cases[] = {
        {"a free key", forward, K::I, -1, true, "Walk forward: I"},
        {"a key of another action moves", forward, K::Space, -1, true, "moved from Thrust the tusk"},
        {"Escape cancels", thrust, K::Escape, -1, false, "Cancelled"},
        {"a button of another action moves", pin, K::Unknown, 0, true, "Pin the dialogue box: button 0 (moved from Thrust"},
        {"the defaults", PausePanel::DefaultsRow, K::Unknown, -1, true, "default"},
        {"the defaults again change nothing", PausePanel::DefaultsRow, K::Unknown, -1, false, "default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        while (panel.chosen > c.row)
            step(ActForward);
        while (panel.chosen < c.row)
            step(ActBackward);
        bool changed = step(ActAttack);
        if (c.row != PausePanel::DefaultsRow)
        {
            ASSERT_TRUE(panel.capturing);
            EXPECT_FALSE(step(0)) << "nothing pressed yet";
            changed = step(0, c.key, c.button);
            EXPECT_FALSE(panel.capturing);
        }
        EXPECT_EQ(changed, c.changed);
        EXPECT_NE(panel.said.find(c.said), std::string::npos) << panel.said;
    }
    EXPECT_TRUE(bindings == defaults);

    // The moves as they stand: Space walks in W's stead and no longer thrusts; the second key stays.
    bindings.bindKey(Control::Forward, K::Space);
    EXPECT_EQ(bindings.keysText(Control::Forward), "Space, Up");
    EXPECT_EQ(bindings.keysText(Control::Thrust), "none");
    EXPECT_EQ(bindings.bindKey(Control::Forward, K::Escape), Control::Count);
    EXPECT_EQ(bindings.actionOf(K::Escape), Control::Quit) << "Escape only quits";
    step(ActTurnLeft);
    EXPECT_FALSE(panel.onControls) << "back to the volumes";
}

} // namespace
