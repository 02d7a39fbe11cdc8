#include "app/StillRefresh.h"

#include <gtest/gtest.h>

namespace
{

TEST(StillRefresh, DrawsFirstOnChangeAndEveryTwoSecondsElse)
{
    struct Step
    {
        int ms;
        bool changed;
        bool due;
    };
    const Step steps[] = {
        {0, false, true},     // the first picture
        {17, false, false},   // nothing changed
        {500, true, true},    // a key, a volume, the window
        {2499, false, false}, // two seconds have not passed since
        {2500, false, true},  // the refresh
        {2517, true, true},   // changes are drawn at once, however soon
        {4516, false, false},
    };
    StillRefresh refresh;
    for (const Step& s : steps)
        EXPECT_EQ(refresh.due(sf::milliseconds(s.ms), s.changed), s.due) << s.ms << " ms";
}

} // namespace
