// Small software drawing surface for the build-time picture generators.
// Everything is drawn into an sf::Image, which needs no display.
#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>
#include <vector>

namespace Art
{

/// An RGBA picture with alpha-blended drawing primitives and an optional
/// clip window (used to draw one frame of a strip at a time).
class Canvas
{
public:
    /// Creates a width x height picture filled with `fill`.
    Canvas(unsigned width, unsigned height, sf::Color fill = sf::Color::Transparent);

    /// Restricts drawing to the rectangle (x, y, w, h) and moves the origin of
    /// all drawing coordinates to its top-left corner.
    void setWindow(int x, int y, int w, int h);
    /// Selects frame `index` of a vertical strip of frames frameW x frameH.
    void setFrame(int index, int frameW, int frameH);
    /// Drawing covers the whole picture again.
    void resetWindow();

    /// Width and height of the current window.
    int width() const { return m_winW; }
    int height() const { return m_winH; }

    /// Replaces the pixel (window coordinates); clipped.
    void set(int x, int y, sf::Color c);
    /// Reads the pixel (window coordinates); transparent outside.
    sf::Color get(int x, int y) const;
    /// Lays `c` over the pixel with coverage `cover` (0..1) times c's alpha.
    void blend(int x, int y, sf::Color c, float cover = 1.f);

    void fillRect(float x, float y, float w, float h, sf::Color c);
    /// Filled ellipse with a soft one-pixel edge.
    void fillEllipse(float cx, float cy, float rx, float ry, sf::Color c);
    void fillCircle(float cx, float cy, float r, sf::Color c) { fillEllipse(cx, cy, r, r, c); }
    /// Radial gradient disc: `inner` at the centre fading to `outer` at radius r.
    void radialGlow(float cx, float cy, float r, sf::Color inner, sf::Color outer);
    /// A line of the given thickness with round caps.
    void line(float x0, float y0, float x1, float y1, float thickness, sf::Color c);
    /// Filled polygon (even-odd rule), sampled at pixel centres.
    void fillPolygon(const std::vector<sf::Vector2f>& points, sf::Color c);
    /// Draws a one-pixel dark outline around every opaque region of the window.
    void outline(sf::Color c, sf::Uint8 alphaThreshold = 128);

    /// Writes the picture as PNG; throws std::runtime_error on failure.
    void save(const std::string& path) const;

    /// The whole picture.
    sf::Image image;

private:
    int m_winX = 0;
    int m_winY = 0;
    int m_winW = 0;
    int m_winH = 0;
};

/// Deterministic value noise in [0, 1) for integer lattice points.
float hashNoise(int x, int y, int seed);
/// Smooth value noise in [0, 1) at real coordinates, tileable with `period`
/// lattice cells when period > 0.
float smoothNoise(float x, float y, int seed, int period = 0);
/// Linear blend of two colours, t in 0..1.
sf::Color mix(sf::Color a, sf::Color b, float t);

/// Saves to `path` a vertical strip of `frames` frames of frameW x frameH px,
/// frame k drawn by paint(strip, k) with that frame selected.
template <typename Paint>
void saveStrip(const std::string& path, int frameW, int frameH, int frames, Paint paint)
{
    Canvas strip(frameW, frameH * frames);
    for (int k = 0; k < frames; ++k)
    {
        strip.setFrame(k, frameW, frameH);
        paint(strip, k);
    }
    strip.save(path);
}

} // namespace Art
