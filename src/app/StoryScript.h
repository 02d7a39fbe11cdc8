// The Beast's story: the opening texts and the tutorial of the first attempt.
#pragma once

#include <SFML/System/Time.hpp>

#include <optional>

class Hud;

/// The texts that carry the player from the first steps to the way out.
class StoryScript
{
public:
    /// Shows the opening text of attempt number `attemptCount` (1 for the first).
    static void showOpening(int attemptCount, Hud& hud);
    /// In the first attempt, shows the next tutorial text once enough time has
    /// passed since the latest touch of the Beast; at most one text per frame.
    static void step(sf::Time now, int attemptCount, int& storyStep, const std::optional<sf::Time>& beastContactTime,
                     Hud& hud);

    static const char* const firstOpening;   ///< the first attempt's opening text
    static const char* const revivalOpening; ///< every later attempt's opening text
    static const char* const tutorial[6];    ///< the tutorial texts in order
    static const int tutorialDisplayMs[6];   ///< how long each stays up
};
