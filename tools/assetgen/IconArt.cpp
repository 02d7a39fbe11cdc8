// The game's icon: the Beast's tusk, snapped near its point, on a dark red
// disc with an old-gold rim. Every size is drawn for itself: the large ones
// from the shapes below with their shading, 16 and 24 pixels from hand-placed
// pixels so the tusk, the gap and the broken-off piece stay apart.
#include "Art.h"
#include "Canvas.h"
#include "PixelArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Art
{

namespace
{

using Points = std::vector<sf::Vector2f>;

const sf::Color DiscCentre(128, 24, 18);
const sf::Color DiscEdge(36, 4, 4);
const sf::Color Rim(196, 156, 84);
const sf::Color RimDark(92, 60, 22);
const sf::Color Ink(34, 14, 6);
const sf::Color IvoryLight(255, 244, 210);
const sf::Color Ivory(236, 214, 160);
const sf::Color GoldShade(176, 118, 40);

/// How much of the drawing a size can carry.
struct IconDetail
{
    float ink;       ///< outline width in design units (256 per icon)
    float rim;       ///< rim width in design units
    float tuskWidth; ///< width of the tusk at its root
    bool shading;    ///< shaded side and highlight streak on the tusk
    bool glow;       ///< reddish glow behind the tusk
    float breakAt;   ///< where along the spine (0..1) the tusk is snapped
    float pieceFrom; ///< where the broken-off piece begins; wider gaps read better small
};

// The tusk's spine in design units (a 256 x 256 icon): from its root at the
// lower left it rises and sweeps right to its point at the upper right.
const sf::Vector2f SpineRoot(78.f, 222.f);
const sf::Vector2f SpineBend(44.f, 66.f);
const sf::Vector2f SpineTip(212.f, 58.f);

sf::Vector2f spinePoint(float t)
{
    const float u = 1.f - t;
    return SpineRoot * (u * u) + SpineBend * (2.f * u * t) + SpineTip * (t * t);
}

// Unit normal pointing to the left of the direction of travel on screen
// (towards the upper left along this tusk, where the light comes from).
sf::Vector2f spineNormal(float t)
{
    const sf::Vector2f d = (SpineBend - SpineRoot) * (2.f * (1.f - t)) + (SpineTip - SpineBend) * (2.f * t);
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return sf::Vector2f(d.y / len, -d.x / len);
}

sf::Vector2f spineTangent(float t)
{
    const sf::Vector2f n = spineNormal(t);
    return sf::Vector2f(-n.y, n.x);
}

float halfWidth(float t, float rootWidth)
{
    return 0.5f * rootWidth * std::pow(1.f - t, 0.5f) + 2.f;
}

/// Three teeth across the tusk at t, from the left side to the right side.
/// `forward` makes the teeth point along the spine (the broken end of the
/// root part) or back (the broken end of the piece).
Points jaggedCut(float t, float rootWidth, bool forward)
{
    const float h = halfWidth(t, rootWidth);
    const sf::Vector2f p = spinePoint(t), n = spineNormal(t), d = spineTangent(t);
    const float depth = (forward ? 1.f : -1.f) * h * 0.3f;
    const float across[] = {1.f, 0.5f, 0.1f, -0.35f, -1.f};
    const float along[] = {0.f, 1.f, -0.2f, 0.9f, 0.1f};
    Points cut;
    for (int i = 0; i < 5; ++i)
        cut.push_back(p + n * (h * across[i]) + d * (depth * along[i]));
    return cut;
}

/// The outline of the tusk between t0 and t1, with each end either round
/// (the root), pointed (the tip) or jagged (a break). `widthScale` narrows it
/// towards its left side for the lit stripe.
Points tuskPart(float t0, float t1, bool brokenStart, bool brokenEnd, float rootWidth, float widthScale = 1.f)
{
    constexpr int Steps = 24;
    Points left, right;
    for (int i = 0; i <= Steps; ++i)
    {
        const float t = t0 + (t1 - t0) * static_cast<float>(i) / Steps;
        const float h = halfWidth(t, rootWidth);
        const float pointed = t1 >= 1.f ? std::sqrt(std::max(0.f, (1.f - t) / (1.f - t0))) : 1.f;
        const sf::Vector2f p = spinePoint(t), n = spineNormal(t);
        left.push_back(p + n * (h * pointed));
        right.push_back(p - n * (h * pointed * (2.f * widthScale - 1.f)));
    }
    Points shape;
    if (!brokenStart)
    {
        // a rounded root: half an ellipse behind the first cross-section
        const sf::Vector2f p = spinePoint(t0), n = spineNormal(t0), d = spineTangent(t0);
        const float h = halfWidth(t0, rootWidth);
        for (int i = 0; i <= 8; ++i)
        {
            const float a = 3.14159265f * static_cast<float>(i) / 8.f;
            shape.push_back(p - n * (h * std::cos(a)) - d * (0.35f * h * std::sin(a)));
        }
    }
    else
    {
        Points cut = jaggedCut(t0, rootWidth, false);
        shape.insert(shape.end(), cut.rbegin(), cut.rend());
    }
    shape.insert(shape.end(), left.begin(), left.end());
    if (brokenEnd)
    {
        const Points cut = jaggedCut(t1, rootWidth, true);
        shape.insert(shape.end(), cut.begin() + 1, cut.end() - 1);
    }
    shape.insert(shape.end(), right.rbegin(), right.rend());
    return shape;
}

void strokeClosed(Canvas& c, const Points& shape, float width, sf::Color col)
{
    for (std::size_t i = 0; i < shape.size(); ++i)
    {
        const sf::Vector2f a = shape[i], b = shape[(i + 1) % shape.size()];
        c.line(a.x, a.y, b.x, b.y, width, col);
    }
}

Points scaled(const Points& shape, float s)
{
    Points out;
    for (const auto& p : shape)
        out.push_back(p * s);
    return out;
}

void drawDisc(Canvas& c, float s, const IconDetail& detail)
{
    const float centre = 128.f * s, radius = 124.f * s;
    c.fillCircle(centre, centre, radius, RimDark);
    c.fillCircle(centre, centre, radius - 0.3f * detail.rim * s, Rim);
    const float inner = radius - detail.rim * s;
    c.fillCircle(centre, centre, inner, DiscEdge);
    c.radialGlow(centre - 10.f * s, centre + 6.f * s, inner, DiscCentre, DiscEdge);
    if (detail.glow)
        c.radialGlow(126.f * s, 118.f * s, 90.f * s, sf::Color(220, 70, 30, 110), sf::Color(220, 70, 30, 0));
}

void drawTuskPart(Canvas& c, float s, const IconDetail& detail, float t0, float t1, bool brokenStart, bool brokenEnd)
{
    const Points body = scaled(tuskPart(t0, t1, brokenStart, brokenEnd, detail.tuskWidth), s);
    c.fillPolygon(body, detail.shading ? GoldShade : Ivory);
    if (detail.shading)
    {
        c.fillPolygon(scaled(tuskPart(t0, t1, brokenStart, brokenEnd, detail.tuskWidth, 0.62f), s), Ivory);
        // a highlight streak along the lit side
        Points streak;
        for (int i = 0; i <= 16; ++i)
        {
            const float t = t0 + (t1 - t0) * (0.08f + 0.8f * static_cast<float>(i) / 16.f);
            streak.push_back((spinePoint(t) + spineNormal(t) * (0.55f * halfWidth(t, detail.tuskWidth))) * s);
        }
        for (std::size_t i = 0; i + 1 < streak.size(); ++i)
            c.line(streak[i].x, streak[i].y, streak[i + 1].x, streak[i + 1].y, 5.f * s, IvoryLight);
    }
    strokeClosed(c, body, detail.ink * s, Ink);
}

/// The icon at `size` pixels, drawn four times larger and averaged down so
/// its edges are smooth.
Canvas drawnIcon(int size, const IconDetail& detail)
{
    constexpr int Factor = 4;
    const int big = size * Factor;
    Canvas c(static_cast<unsigned>(big), static_cast<unsigned>(big));
    const float s = static_cast<float>(big) / 256.f;
    drawDisc(c, s, detail);
    drawTuskPart(c, s, detail, 0.f, detail.breakAt, false, true);
    drawTuskPart(c, s, detail, detail.pieceFrom, 1.f, true, false);
    Canvas small(static_cast<unsigned>(size), static_cast<unsigned>(size));
    downsample(c, small, Factor, false);
    return small;
}

/// The disc and rim at a small size, one decision per pixel: a pixel is in
/// the disc or not, the outer ring of pixels is the rim.
Canvas pixelDisc(int size)
{
    Canvas c(static_cast<unsigned>(size), static_cast<unsigned>(size));
    const float centre = 0.5f * static_cast<float>(size), radius = centre;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > radius - 0.1f)
                continue;
            c.set(x, y, d > radius - 1.1f ? Rim : mix(DiscCentre, DiscEdge, std::pow(d / radius, 1.5f)));
        }
    return c;
}

/// The tusk laid over the small disc from rows of characters, one per pixel:
/// 'k' ink, 'i' ivory, 'l' light ivory, 'y' gold shade; '.' leaves the disc.
Canvas pixelIcon(const std::vector<std::string>& rows)
{
    const int size = static_cast<int>(rows.size());
    Canvas c = pixelDisc(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            switch (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
            {
            case 'k': c.set(x, y, Ink); break;
            case 'i': c.set(x, y, Ivory); break;
            case 'l': c.set(x, y, IvoryLight); break;
            case 'y': c.set(x, y, GoldShade); break;
            default: break;
            }
    return c;
}

// 16 pixels: the stump three pixels wide with a stepped broken top, two
// pixels of gap, and the broken-off piece as a small wedge.
const std::vector<std::string> Icon16 = {
    "................",
    "................",
    "...........kk...",
    ".........kklik..",
    "........kliyk...",
    "........kkk.....",
    "................",
    ".....kk.........",
    "....kliyk.......",
    "...kliiyk.......",
    "...kliiyk.......",
    "..kliiiyk.......",
    "...kliiyk.......",
    "....kkkk........",
    "................",
    "................",
};

// 24 pixels: the same tusk with room for a lit edge and a shaded side.
const std::vector<std::string> Icon24 = {
    "........................",
    "........................",
    "........................",
    "........................",
    "..................kk....",
    "...............kkkllk...",
    ".............kklllik....",
    ".............kiiiyk.....",
    "..............kkkk......",
    "........kkk.............",
    "......kkliyk............",
    "......kliiyk............",
    "......kliiyk............",
    ".....klliiyk............",
    ".....kliiiyk............",
    "....klliiiyk............",
    "....kliiiiyk............",
    "....kliiiiyk............",
    "....kliiiyk.............",
    "....kiiiiyk.............",
    ".....kiiyk..............",
    "......kkk...............",
    "........................",
    "........................",
};

} // namespace

void makeIconArt(const std::string& dir)
{
    // Below 48 pixels the shading would only blur the tusk: flat ivory with a
    // heavier outline instead.
    const IconDetail plain{12.f, 14.f, 70.f, false, false, 0.52f, 0.72f};
    const IconDetail full{7.f, 10.f, 62.f, true, true, 0.55f, 0.68f};
    const int drawnSizes[] = {32, 48, 64, 128, 256};
    for (int size : drawnSizes)
        drawnIcon(size, size < 48 ? plain : full).save(dir + "/icon-" + std::to_string(size) + ".png");
    pixelIcon(Icon16).save(dir + "/icon-16.png");
    pixelIcon(Icon24).save(dir + "/icon-24.png");
}

} // namespace Art
