// What the overlay says in words where colours alone would: the realms and the mute.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

class TextCache;

/// A letter beside each corner of the life triangle (C, D and S for the red,
/// green and blue lives, the current realm's bright and the others dim, each
/// with a dark edge so it reads over the hero's red flash and in grey), the
/// realm's name for a moment beside the triangle when it is entered, and a
/// small mute mark in the overlay's lower left corner while all sound is off.
class OverlayMarks
{
public:
    static constexpr int RealmNameMs = 1500; ///< how long an entered realm's name shows

    /// The marks in the dialogue font of `texts` (loaded now or later: the
    /// texts read their glyphs when drawn).
    explicit OverlayMarks(TextCache& texts);

    /// Shows the name of `realm`, just entered, for RealmNameMs.
    void announce(int realm);
    /// Counts the name's time down by `elapsedMs`.
    void update(int elapsedMs);
    /// Draws the letters with `realm` bright, the name while it shows, and the mute mark when `muted`.
    void draw(sf::RenderTarget& target, int realm, bool muted) const;

    static const char* const RealmNames[3]; ///< "Darkness", "Shadow", "Chaos", by realm
    int nameLeftMs = 0;                      ///< time the name still shows

private:
    mutable sf::Text m_letter;
    sf::Text m_name;
    sf::Text m_mute;
};
