// The mixer's bookkeeping, without audio: which of a fixed set of voices a new
// sound gets, so the rules are tested without a sound device.
#pragma once

#include <SFML/System/Time.hpp>

#include <map>
#include <vector>

/// A fixed number of voices and the rules for sharing them: a hold-off after
/// each start of an effect, a cap on its copies (the oldest copy gives way),
/// and, with every voice busy, the farthest (then the oldest) giving way to a
/// sound no farther than it.
class VoicePool
{
public:
    /// What a request came to.
    enum class Outcome
    {
        Started, ///< on a free voice
        Stolen,  ///< on a voice taken from a sound still playing
        HeldOff, ///< not played: the same effect started too recently
        Dropped  ///< not played: every voice is busy with nearer sounds
    };

    /// The answer to one request.
    struct Grant
    {
        Outcome outcome; ///< what happened
        int voice;       ///< the voice it plays on, -1 when it does not play
    };

    /// One voice's current sound.
    struct Voice
    {
        int effect = -1;     ///< what it plays, -1 for none yet
        sf::Time start;      ///< when it started
        sf::Time end;        ///< when it falls silent
        float distance = 0.f; ///< from the listener
    };

    /// `count` free voices; the number never changes.
    explicit VoicePool(int count);

    /// A voice for `effect`, `length` long and `distance` from the listener, at
    /// `now`; at most `maxCopies` copies at once and none within `holdOff` of its last start.
    Grant request(int effect, sf::Time now, sf::Time length, float distance, int maxCopies, sf::Time holdOff);
    /// Marks every voice free.
    void silence(sf::Time now);
    /// True while a voice plays `effect` at `now`.
    bool playing(int effect, sf::Time now) const;

    std::vector<Voice> voices;           ///< the pool, its size fixed at construction
    std::map<int, sf::Time> lastStart;   ///< per effect, the latest start
};
