#include "app/Hud.h"

#include "assets/ResourceBytes.h"
#include "assets/ResourceCache.h"
#include "assets/TextCache.h"
#include "hero/Hero.h"
#include "resources/ResourceIds.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <locale>

namespace
{

/// Loads the dialogue font into `texts`. The font reads its glyphs straight
/// from the embedded bytes, which live as long as the process.
void loadFont(TextCache& texts)
{
    const Platform::EmbeddedBytes fontBytes = loadResourceBytes(Res::DialogueFont);
    (void)texts.fonts[Res::DialogueFont].loadFromMemory(fontBytes.data, fontBytes.size);
}

} // namespace

Hud::Hud(ResourceCache& resources_, TextCache& texts_, std::shared_ptr<Qorv::Hero> hero_)
    : resources(&resources_), texts(&texts_), hero(std::move(hero_)), lastTime(sf::Time::Zero), pinned(false),
      timeLeftMs(0), boxOffset(-105), linesShown(0), marks(texts_)
{
    minimap.setTexture(resources->getTexture(Res::Minimap), false);
    minimap.setScale(0.25f, 0.25f);
    minimap.setPosition(552.f, 0.f);
    marker.setSize(sf::Vector2f(1.f, 1.f));
    marker.setPosition(582.f, 28.f);
    marker.setFillColor(sf::Color(255, 255, 255, 255));
    minimap.setColor(sf::Color(255, 255, 255, 128));
    // The frame's middle is clear, and a rasteriser on the CPU would blend
    // every pixel of it for nothing: only its sides are drawn, and only they
    // are uploaded (on the CPU a texture is a copy in main memory). Each strip
    // takes the picture's column beside it too, where it has one, so that
    // smooth sampling at its edge blends the neighbours it has in the picture.
    const sf::Image framePicture = ResourceCache::decodePicture(Res::ScreenFrame);
    const std::vector<sf::IntRect> strips = visibleStrips(framePicture);
    const int pictureWidth = static_cast<int>(framePicture.getSize().x);
    frameTextures.resize(strips.size());
    for (std::size_t k = 0; k < strips.size(); ++k)
    {
        const sf::IntRect& strip = strips[k];
        const int left = std::max(0, strip.left - 1);
        const int right = std::min(pictureWidth, strip.left + strip.width + 1);
        sf::Texture& texture = frameTextures[k];
        (void)texture.loadFromImage(framePicture, sf::IntRect(left, strip.top, right - left, strip.height));
        texture.setSmooth(true);
        frame.emplace_back(texture, sf::IntRect(strip.left - left, 0, strip.width, strip.height));
        frame.back().setPosition(static_cast<float>(strip.left), static_cast<float>(strip.top));
    }
    dialogBox.setTexture(resources->getTexture(Res::DialogBox), false);

    loadFont(*texts);
    text.setFont(texts->fonts[Res::DialogueFont]);
    text.setCharacterSize(12);
    text.setFillColor(sf::Color::Yellow);
}

void Hud::setText(const std::string& shown, int displayMs)
{
    const sf::String line(shown, std::locale());
    // The Beast repeats its words every step it is touched: only a change is a new line.
    if (line != text.getString() || !open())
        linesShown += 1;
    text.setString(line);
    timeLeftMs = displayMs;
}

void Hud::togglePin()
{
    pinned = !pinned;
}

void Hud::announceRealm(int realm)
{
    marks.announce(realm);
}

void Hud::update(sf::Time now)
{
    const int left = static_cast<int>(hero->position.x * World::CellsPerUnit * 3.f + 256.f - 128.f);
    const int top = static_cast<int>(512.f - (Qorv::Hero::StartPosition.y - hero->position.y) * World::CellsPerUnit * 3.f - 128.f);
    minimap.setTextureRect(sf::IntRect(left, top, 256, 256));
    marks.update((now - lastTime).asMilliseconds());
    if (timeLeftMs > 0)
        timeLeftMs -= (now - lastTime).asMilliseconds();
    else
        timeLeftMs = 0;
    lastTime = now;
}

std::vector<sf::IntRect> Hud::visibleStrips(const sf::Image& picture)
{
    const sf::Vector2u size = picture.getSize();
    const auto clear = [&](unsigned x) {
        for (unsigned y = 0; y < size.y; ++y)
            if (picture.getPixel(x, y).a != 0)
                return false;
        return true;
    };
    unsigned gapFirst = 0, gapEnd = 0; // the widest run of clear columns
    for (unsigned x = 0; x < size.x;)
    {
        unsigned end = x;
        while (end < size.x && clear(end))
            ++end;
        if (end - x > gapEnd - gapFirst)
        {
            gapFirst = x;
            gapEnd = end;
        }
        x = end + 1;
    }
    std::vector<sf::IntRect> strips;
    const int height = static_cast<int>(size.y);
    if (gapFirst > 0)
        strips.emplace_back(0, 0, static_cast<int>(gapFirst), height);
    if (gapEnd < size.x)
        strips.emplace_back(static_cast<int>(gapEnd), 0, static_cast<int>(size.x - gapEnd), height);
    if (gapFirst == 0 && gapEnd == 0 && size.x > 0)
        strips.assign(1, sf::IntRect(0, 0, static_cast<int>(size.x), height));
    return strips;
}

void Hud::slideStep()
{
    if (open())
    {
        if (boxOffset < 5)
            boxOffset += 10;
    }
    else if (boxOffset > -105)
    {
        boxOffset -= 10;
    }
    dialogBox.setPosition(70.f, static_cast<float>(boxOffset - 5));
    text.setPosition(120.f, static_cast<float>(boxOffset));
}

sf::Vector2i Hud::mapCorner() const
{
    const sf::IntRect window = minimap.getTextureRect();
    return sf::Vector2i(window.left, window.top);
}

void Hud::draw(sf::RenderTarget& target) const
{
    draw(target, static_cast<float>(boxOffset), sf::Vector2f(mapCorner()));
}

void Hud::draw(sf::RenderTarget& target, float boxAt, sf::Vector2f mapAt) const
{
    for (const sf::Sprite& strip : frame)
        target.draw(strip, sf::RenderStates::Default);
    // Whole pixels keep the text as sharp as the box at rest.
    sf::RenderStates slid = sf::RenderStates::Default;
    slid.transform.translate(0.f, std::round(boxAt) - static_cast<float>(boxOffset));
    target.draw(dialogBox, slid);
    target.draw(text, slid);
    sf::Sprite map = minimap;
    const sf::IntRect window = minimap.getTextureRect();
    map.setTextureRect(sf::IntRect(static_cast<int>(std::lround(mapAt.x)), static_cast<int>(std::lround(mapAt.y)),
                                   window.width, window.height));
    target.draw(map, sf::RenderStates::Default);
    target.draw(marker, sf::RenderStates::Default);
    marks.draw(target, hero->realm, muted);
}
