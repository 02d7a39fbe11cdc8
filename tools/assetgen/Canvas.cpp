/*
 * Rasterises simple shapes into one image, one pixel at a time. Each shape method scans a bounding
 * area, works out which pixels it covers and passes them to blend, which reads through get and
 * writes through set. All coordinates are relative to a current window that those three clip
 * against, so the window has to be chosen before a frame is drawn. The outline reads back the
 * alpha of what is already there and belongs after the shapes, while saving writes the whole image
 * whatever the window is. The noise and colour functions at the end keep no state.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Art
{

Canvas::Canvas(unsigned width, unsigned height, sf::Color fill)
{
    // The image must exist before resetWindow, which takes the window size from it.
    image.create(width, height, fill);
    resetWindow();
}

// The window must lie inside the image, as set and get compare coordinates with the window alone
// before touching pixels.
void Canvas::setWindow(int x, int y, int w, int h)
{
    m_winX = x;
    m_winY = y;
    m_winW = w;
    m_winH = h;
}

void Canvas::setFrame(int index, int frameW, int frameH)
{
    // Frames are stacked downwards: frame 2 of 64 x 32 starts at y = 64.
    setWindow(0, index * frameH, frameW, frameH);
}

void Canvas::resetWindow()
{
    setWindow(0, 0, static_cast<int>(image.getSize().x), static_cast<int>(image.getSize().y));
}

void Canvas::set(int x, int y, sf::Color c)
{
    // Clipping to the window rather than the image keeps a shape that overruns its frame out of
    // the neighbouring frames.
    if (x < 0 || y < 0 || x >= m_winW || y >= m_winH)
        return;
    image.setPixel(static_cast<unsigned>(x + m_winX), static_cast<unsigned>(y + m_winY), c);
}

sf::Color Canvas::get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_winW || y >= m_winH)
        return sf::Color::Transparent;
    return image.getPixel(static_cast<unsigned>(x + m_winX), static_cast<unsigned>(y + m_winY));
}

void Canvas::blend(int x, int y, sf::Color c, float cover)
{
    if (x < 0 || y < 0 || x >= m_winW || y >= m_winH)
        return;
    const float a = std::clamp(cover, 0.f, 1.f) * c.a / 255.f;
    // Besides saving work, this keeps outA above zero for the division below.
    if (a <= 0.f)
        return;
    const sf::Color d = get(x, y);
    const float da = d.a / 255.f;
    // Colours are stored without alpha multiplied in, hence the division by outA. Over an empty
    // pixel da is 0 and the source colour arrives undimmed; half-covering red over opaque blue
    // gives 128 of each at full alpha.
    const float outA = a + da * (1.f - a);
    auto channel = [&](sf::Uint8 src, sf::Uint8 dst) {
        const float v = (src * a + dst * da * (1.f - a)) / outA;
        return static_cast<sf::Uint8>(std::clamp(v + 0.5f, 0.f, 255.f));
    };
    set(x, y, sf::Color(channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b),
                        static_cast<sf::Uint8>(std::clamp(outA * 255.f + 0.5f, 0.f, 255.f))));
}

void Canvas::fillRect(float x, float y, float w, float h, sf::Color c)
{
    // Fractional edges widen to whole pixels with no soft cover: x = 1.5 and w = 2 fill columns 1
    // to 3.
    for (int py = static_cast<int>(std::floor(y)); py < static_cast<int>(std::ceil(y + h)); ++py)
        for (int px = static_cast<int>(std::floor(x)); px < static_cast<int>(std::ceil(x + w)); ++px)
            blend(px, py, c);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, sf::Color c)
{
    if (rx <= 0.f || ry <= 0.f)
        return;
    const int x0 = static_cast<int>(std::floor(cx - rx - 1)), x1 = static_cast<int>(std::ceil(cx + rx + 1));
    const int y0 = static_cast<int>(std::floor(cy - ry - 1)), y1 = static_cast<int>(std::ceil(cy + ry + 1));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px)
        {
            const float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            // distance to the rim in pixels, roughly
            const float edge = (1.f - d) * std::min(rx, ry);
            // A pixel centre exactly on the rim has edge 0 and gets half cover; half a pixel
            // further in it is full.
            if (edge > -0.5f)
                blend(px, py, c, std::min(1.f, edge + 0.5f));
        }
}

void Canvas::radialGlow(float cx, float cy, float r, sf::Color inner, sf::Color outer)
{
    const int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px)
        {
            const float dx = px + 0.5f - cx, dy = py + 0.5f - cy;
            const float t = std::sqrt(dx * dx + dy * dy) / r;
            // Alpha is mixed along with the colour, so a transparent `outer` makes the disc fade
            // out without a visible rim.
            if (t < 1.f)
                blend(px, py, mix(inner, outer, t));
        }
}

void Canvas::line(float x0, float y0, float x1, float y1, float thickness, sf::Color c)
{
    const float r = thickness * 0.5f;
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - r - 1));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - r - 1));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
    const float vx = x1 - x0, vy = y1 - y0;
    const float len2 = vx * vx + vy * vy;
    for (int py = minY; py <= maxY; ++py)
        for (int px = minX; px <= maxX; ++px)
        {
            const float qx = px + 0.5f - x0, qy = py + 0.5f - y0;
            // Projects the pixel onto the segment. Clamping t measures pixels beyond an end from
            // that end point, which forms the round caps, and a zero-length line becomes a dot.
            float t = len2 > 0.f ? (qx * vx + qy * vy) / len2 : 0.f;
            t = std::clamp(t, 0.f, 1.f);
            const float dx = qx - t * vx, dy = qy - t * vy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < r + 0.5f)
                blend(px, py, c, std::min(1.f, r + 0.5f - d));
        }
}

void Canvas::fillPolygon(const std::vector<sf::Vector2f>& points, sf::Color c)
{
    if (points.size() < 3)
        return;
    float minY = points[0].y, maxY = points[0].y;
    for (const auto& p : points)
    {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    std::vector<float> xs;
    for (int py = static_cast<int>(std::floor(minY)); py <= static_cast<int>(std::ceil(maxY)); ++py)
    {
        const float y = py + 0.5f;
        xs.clear();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const sf::Vector2f a = points[i], b = points[(i + 1) % points.size()];
            // An edge includes its upper end but not its lower one, so a vertex shared by two
            // edges is not miscounted. Horizontal edges never pass, which also rules out dividing
            // by zero.
            if ((a.y <= y && b.y > y) || (b.y <= y && a.y > y))
                xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up as entry and exit. Crossings at 2 and 5 fill pixels 2, 3 and 4,
        // whose centres lie between them.
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int px = static_cast<int>(std::ceil(xs[i] - 0.5f)); px + 0.5f < xs[i + 1]; ++px)
                blend(px, py, c);
    }
}

void Canvas::outline(sf::Color c, sf::Uint8 alphaThreshold)
{
    // The solid pixels are recorded before any drawing; otherwise fresh outline pixels would count
    // as solid and the outline would spread across the window.
    std::vector<bool> solid(static_cast<std::size_t>(m_winW * m_winH));
    for (int y = 0; y < m_winH; ++y)
        for (int x = 0; x < m_winW; ++x)
            solid[static_cast<std::size_t>(y * m_winW + x)] = get(x, y).a >= alphaThreshold;
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < m_winW && y < m_winH && solid[static_cast<std::size_t>(y * m_winW + x)];
    };
    for (int y = 0; y < m_winH; ++y)
        for (int x = 0; x < m_winW; ++x)
            if (!at(x, y) && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1)))
                blend(x, y, c);
}

void Canvas::save(const std::string& path) const
{
    // SFML picks the file format from the extension in `path`.
    if (!image.saveToFile(path))
        throw std::runtime_error("could not write " + path);
}

float hashNoise(int x, int y, int seed)
{
    // Unsigned arithmetic wraps predictably, so the same inputs give the same picture on each run.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.f;
}

float smoothNoise(float x, float y, int seed, int period)
{
    // Floor, not a plain cast, so -0.25 falls in cell -1 with fraction 0.75.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    // The second modulo handles negatives: with period 8, -1 becomes 7 and 8 becomes 0.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    const float a = hashNoise(wrap(ix), wrap(iy), seed), b = hashNoise(wrap(ix + 1), wrap(iy), seed);
    const float c = hashNoise(wrap(ix), wrap(iy + 1), seed), d = hashNoise(wrap(ix + 1), wrap(iy + 1), seed);
    // Easing flattens the slope at lattice points and hides the cell borders.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

sf::Color mix(sf::Color a, sf::Color b, float t)
{
    // Without the clamp a channel could leave 0..255 before the cast.
    t = std::clamp(t, 0.f, 1.f);
    auto m = [t](sf::Uint8 u, sf::Uint8 v) { return static_cast<sf::Uint8>(u + (v - u) * t + 0.5f); };
    return sf::Color(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

} // namespace Art
