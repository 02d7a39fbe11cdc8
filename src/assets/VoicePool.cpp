/*
 * Decides which voice a sound may take, from start times, lengths and distances alone. request()
 * applies the hold-off, then the copy cap, then looks for room; callers pass times from one clock,
 * since a voice counts as busy until its stored end.
 */
#include "assets/VoicePool.h"

VoicePool::VoicePool(int count) : voices(static_cast<std::size_t>(count))
{
}

VoicePool::Grant VoicePool::request(int effect, sf::Time now, sf::Time length, float distance, int maxCopies,
                                    sf::Time holdOff)
{
    const auto last = lastStart.find(effect);
    if (last != lastStart.end() && now - last->second < holdOff)
        return Grant{Outcome::HeldOff, -1};

    int oldestCopy = -1, copies = 0, free = -1, farthest = -1;
    for (int v = 0; v < static_cast<int>(voices.size()); ++v)
    {
        const Voice& voice = voices[static_cast<std::size_t>(v)];
        if (voice.end <= now)
        {
            if (free < 0)
                free = v;
            continue;
        }
        if (voice.effect == effect)
        {
            ++copies;
            if (oldestCopy < 0 || voice.start < voices[static_cast<std::size_t>(oldestCopy)].start)
                oldestCopy = v;
        }
        const Voice* far = farthest < 0 ? nullptr : &voices[static_cast<std::size_t>(farthest)];
        // Equal distances are settled by age, the earlier start giving way.
        if (!far || voice.distance > far->distance || (voice.distance == far->distance && voice.start < far->start))
            farthest = v;
    }

    Grant grant{Outcome::Started, free};
    // The cap comes before a free voice: a further copy replaces the oldest even when others are
    // idle. This relies on maxCopies being at least 1.
    if (copies >= maxCopies)
        grant = Grant{Outcome::Stolen, oldestCopy};
    else if (free < 0)
    {
        if (voices.empty() || voices[static_cast<std::size_t>(farthest)].distance < distance)
            return Grant{Outcome::Dropped, -1};
        grant = Grant{Outcome::Stolen, farthest};
    }
    voices[static_cast<std::size_t>(grant.voice)] = Voice{effect, now, now + length, distance};
    // Reached by granted requests alone, so refused ones do not prolong the hold-off.
    lastStart[effect] = now;
    return grant;
}

void VoicePool::silence(sf::Time now)
{
    // lastStart is kept, so hold-offs outlast the silence.
    for (Voice& voice : voices)
        voice.end = now;
}

bool VoicePool::playing(int effect, sf::Time now) const
{
    for (const Voice& voice : voices)
        if (voice.effect == effect && voice.end > now)
            return true;
    return false;
}
