#include "app/OverlayMarks.h"

#include "assets/TextCache.h"
#include "resources/ResourceIds.h"
#include "world/TileRules.h"

namespace
{

const sf::Color Bright(255, 255, 255, 255);
const sf::Color Dim(150, 150, 150, 255);
const sf::Color Edge(0, 0, 0, 255);

/// Beside the life triangle's corners (it grows from (339, 311) to at most
/// 11 across and 15 up and down): each realm's letter and where it stands.
struct CornerLetter
{
    int realm;
    const char* letter;
    sf::Vector2f at;
};
const CornerLetter Corners[3] = {
    {Chaos, "C", {321.f, 293.f}},    // the red corner, up and to the left
    {Darkness, "D", {351.f, 293.f}}, // the green corner, up and to the right
    {Shadow, "S", {336.f, 326.f}},   // the blue corner, below
};

void styled(sf::Text& text, const sf::Font& font, unsigned size)
{
    text.setFont(font);
    text.setCharacterSize(size);
    text.setOutlineColor(Edge);
    text.setOutlineThickness(1.f);
}

} // namespace

const char* const OverlayMarks::RealmNames[3] = {"Darkness", "Shadow", "Chaos"};

OverlayMarks::OverlayMarks(TextCache& texts)
{
    const sf::Font& font = texts.fonts[Res::DialogueFont];
    styled(m_letter, font, 10);
    styled(m_name, font, 12);
    m_name.setFillColor(Bright);
    m_name.setPosition(366.f, 300.f);
    styled(m_mute, font, 10);
    m_mute.setFillColor(Bright);
    m_mute.setString("Sound off (M)");
    m_mute.setPosition(56.f, 380.f);
}

void OverlayMarks::announce(int realm)
{
    m_name.setString(RealmNames[realm]);
    nameLeftMs = RealmNameMs;
}

void OverlayMarks::update(int elapsedMs)
{
    nameLeftMs = nameLeftMs > elapsedMs ? nameLeftMs - elapsedMs : 0;
}

void OverlayMarks::draw(sf::RenderTarget& target, int realm, bool muted) const
{
    for (const CornerLetter& corner : Corners)
    {
        m_letter.setString(corner.letter);
        m_letter.setFillColor(corner.realm == realm ? Bright : Dim);
        m_letter.setPosition(corner.at);
        target.draw(m_letter);
    }
    if (nameLeftMs > 0)
        target.draw(m_name);
    if (muted)
        target.draw(m_mute);
}
