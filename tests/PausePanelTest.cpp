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
        {ActBackward, false, PausePanel::SmoothRow, 50, 90}, // the last row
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
