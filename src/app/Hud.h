// The overlay drawn over the 3-D view: frame, dialogue box, text, minimap.
#pragma once

#include "app/OverlayMarks.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Time.hpp>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <memory>
#include <string>
#include <vector>

class ResourceCache;
class TextCache;
namespace Qorv
{
class Hero;
}

/// The overlay of one attempt. Any part of the game shows a text with setText;
/// the box slides in while the text has time left or the pin is set.
class Hud
{
public:
    /// Builds the sprites and loads the dialogue font into `texts`.
    Hud(ResourceCache& resources, TextCache& texts, std::shared_ptr<Qorv::Hero> hero);
    Hud(const Hud&) = delete; // the frame's sprites show its own textures
    Hud& operator=(const Hud&) = delete;

    /// Shows `text` for `displayMs` milliseconds; the last call in a frame wins.
    void setText(const std::string& text, int displayMs);
    /// Flips the pin that keeps the dialogue box in.
    void togglePin();
    /// Shows the name of `realm`, just entered, for a moment.
    void announceRealm(int realm);
    /// Moves the minimap window to the hero and counts the display time down.
    void update(sf::Time now);
    /// Slides the box a step in while it is open, else a step out: one slide a
    /// step, whatever the pictures a second.
    void slideStep();
    /// Draws frame, box, text, minimap and marker as they stand.
    void draw(sf::RenderTarget& target) const;
    /// draw, with the box and its text slid to `boxAt` (as boxOffset, to the
    /// nearest pixel) and the minimap's window at `mapAt` (as mapCorner, to
    /// the nearest texel) instead of where they stand: a picture between two steps.
    void draw(sf::RenderTarget& target, float boxAt, sf::Vector2f mapAt) const;
    /// The corner of the minimap's window on the map, in its texels.
    sf::Vector2i mapCorner() const;
    /// The parts of `picture` that hold any pixel not wholly transparent: the
    /// whole picture but its widest run of transparent columns.
    static std::vector<sf::IntRect> visibleStrips(const sf::Image& picture);

    ResourceCache* resources;          ///< picture source
    TextCache* texts;                  ///< owner of the font
    std::shared_ptr<Qorv::Hero> hero;  ///< read for the minimap
    std::vector<sf::Texture> frameTextures; ///< the strips' pictures, each with the column beside it
    std::vector<sf::Sprite> frame;     ///< the screen frame, as the strips that show
    sf::Sprite dialogBox;              ///< the dialogue box panel
    sf::Sprite minimap;                ///< the level map, a window of it
    sf::Text text;                     ///< the shown text, yellow, size 12
    sf::Time lastTime;                 ///< now of the previous update
    sf::RectangleShape marker;         ///< the hero's point on the minimap
    bool pinned;                       ///< keep the box in regardless of time
    int timeLeftMs;                    ///< display time left
    int boxOffset;                     ///< vertical slide offset, -105 .. 5 in steps of 10
    int linesShown;                    ///< texts that were new to the box: another than shown, or the box was empty
    OverlayMarks marks;                ///< the realms' letters and names, the mute mark
    bool muted = false;                ///< all sound is off: the mute mark shows

    /// True while the box is shown or on its way in.
    bool open() const { return timeLeftMs > 0 || pinned; }
};
