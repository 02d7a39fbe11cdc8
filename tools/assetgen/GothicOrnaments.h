// Gothic decorations shared by the screen frame, the dialogue box and the
// title: skulls, iron bars, thorny vines and curled filigree.
#pragma once

#include "Canvas.h"

#include <vector>

namespace Art
{

/// Draws onto a Canvas, optionally mirrored left-right about x = axis / 2, so
/// one routine can decorate both edges of a picture.
class MirrorPen
{
public:
    MirrorPen(Canvas& canvas, bool mirrored, float axis) : m_canvas(canvas), m_mirrored(mirrored), m_axis(axis) {}

    float x(float v) const { return m_mirrored ? m_axis - v : v; }
    bool mirrored() const { return m_mirrored; }
    Canvas& canvas() { return m_canvas; }

    void ellipse(float cx, float cy, float rx, float ry, sf::Color c) { m_canvas.fillEllipse(x(cx), cy, rx, ry, c); }
    void line(float x0, float y0, float x1, float y1, float thickness, sf::Color c)
    {
        m_canvas.line(x(x0), y0, x(x1), y1, thickness, c);
    }
    void polygon(std::vector<sf::Vector2f> points, sf::Color c)
    {
        for (auto& p : points)
            p.x = x(p.x);
        m_canvas.fillPolygon(points, c);
    }
    void glow(float cx, float cy, float r, sf::Color inner, sf::Color outer)
    {
        m_canvas.radialGlow(x(cx), cy, r, inner, outer);
    }
    /// Blends a pixel given in unmirrored coordinates.
    void blend(int px, int py, sf::Color c, float cover = 1.f)
    {
        m_canvas.blend(m_mirrored ? static_cast<int>(m_axis) - 1 - px : px, py, c, cover);
    }

private:
    Canvas& m_canvas;
    bool m_mirrored;
    float m_axis;
};

namespace Gothic
{

const sf::Color Bone(208, 196, 164);
const sf::Color BoneShade(138, 124, 98);
const sf::Color IronDark(22, 21, 26);
const sf::Color Iron(58, 56, 66);
const sf::Color IronLight(112, 108, 122);
const sf::Color Socket(16, 8, 8);
const sf::Color Ember(230, 40, 20);

/// A skull seen from the front, `size` pixels tall, centred at (cx, cy).
void skull(MirrorPen& pen, float cx, float cy, float size);
/// A vertical iron bar from y0 to y1, bevelled, with rivets every `rivetStep`.
void ironBar(MirrorPen& pen, float x0, float width, float y0, float y1, float rivetStep);
/// A curl of filigree: a spiral of outer radius `size` starting at (x, y)
/// heading `angle` (radians) and winding `turns` times inwards towards the side
/// given by `spin` (+1 clockwise on screen, -1 anticlockwise).
void scroll(MirrorPen& pen, float x, float y, float angle, float size, float turns, float spin, float thickness,
            sf::Color colour);
/// A thorny bramble along the given path, thorns alternating sides.
void thornyVine(MirrorPen& pen, const std::vector<sf::Vector2f>& path, float thickness, float thornStep);
/// A small diamond-shaped stud.
void stud(MirrorPen& pen, float cx, float cy, float r, sf::Color colour);

} // namespace Gothic

} // namespace Art
