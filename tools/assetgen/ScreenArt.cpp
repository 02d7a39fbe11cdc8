// The pictures of the screen itself: the title, the frame laid over the view,
// the dialogue panel and the little bars picture.
#include "Art.h"
#include "Canvas.h"
#include "FractalNoise.h"
#include "GothicOrnaments.h"
#include "GreyPngWriter.h"
#include "TextPainter.h"
#include "TuskShape.h"

#include "app/TitleLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace Art
{

namespace
{

constexpr float Pi = 3.14159265f;

const sf::Color Black(0, 0, 0);
const sf::Color OldGold(196, 156, 84);
const sf::Color Parchment(226, 212, 188);

// ---------------------------------------------------------------- screen frame

/// The minimap sits over this corner of the frame; nothing may be drawn there.
const sf::IntRect MinimapArea(552, 0, 64, 64);

std::vector<sf::Vector2f> vinePath(float top, float bottom, float phase)
{
    std::vector<sf::Vector2f> path;
    for (float y = top; y <= bottom; y += 3.f)
        path.emplace_back(18.f + 6.5f * std::sin(y * 2.f * Pi / 96.f + phase) + 2.f * std::sin(y * 0.13f), y);
    return path;
}

/// One edge of the frame, drawn as the left edge and mirrored for the right.
/// The right edge starts its vine and curls below the minimap.
void paintFrameEdge(Canvas& c, bool right)
{
    MirrorPen pen(c, right, 640.f);
    const float top = right ? 76.f : 0.f;

    // a soft shadow so the ornaments sit on something darker than the view
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const float u = 1.f - x / 40.f;
            pen.blend(x, y, Black, 0.55f * u * u);
        }

    Gothic::ironBar(pen, 0.f, 9.f, 0.f, 400.f, 44.f);
    Gothic::ironBar(pen, 10.f, 3.f, top, 400.f, 1000.f);
    Gothic::thornyVine(pen, vinePath(top + 6.f, 404.f, right ? 1.7f : 0.f), 2.4f, 8.f);

    // iron curls sprouting from the bar between the skulls
    for (float y : {76.f, 176.f, 284.f})
    {
        if (y < top + 10.f)
            continue;
        Gothic::scroll(pen, 9.f, y, -0.7f, 8.f, 1.3f, 1.f, 2.2f, Gothic::IronLight);
        Gothic::scroll(pen, 9.f, y + 30.f, 0.7f, 6.f, 1.2f, -1.f, 1.8f, Gothic::IronLight);
    }

    // the corners curl inwards; the top-right one would cover the minimap
    Gothic::scroll(pen, 4.f, 396.f, 0.f, 11.f, 1.3f, -1.f, 3.f, Gothic::IronLight);
    if (!right)
        Gothic::scroll(pen, 4.f, 4.f, 0.f, 11.f, 1.3f, 1.f, 3.f, Gothic::IronLight);
    else
        Gothic::stud(pen, 11.f, top - 4.f, 4.f, Gothic::IronLight);

    for (float y : {130.f, 240.f, 345.f})
    {
        Gothic::skull(pen, 13.f, y, 24.f);
        Gothic::stud(pen, 13.f, y - 19.f, 2.5f, Gothic::Bone);
    }
    if (!right)
        Gothic::skull(pen, 13.f, 40.f, 20.f);
}

void makeScreenFrame(const std::string& path)
{
    Canvas c(640, 400);
    paintFrameEdge(c, false);
    paintFrameEdge(c, true);
    for (int y = MinimapArea.top; y < MinimapArea.top + MinimapArea.height; ++y)
        for (int x = MinimapArea.left; x < MinimapArea.left + MinimapArea.width; ++x)
            c.set(x, y, sf::Color::Transparent);
    c.save(path);
}

// ---------------------------------------------------------------- dialogue box

/// Coverage of a rounded rectangle at pixel (x, y), soft over one pixel.
float roundedRect(float x, float y, float left, float top, float w, float h, float radius)
{
    const float cx = std::clamp(x, left + radius, left + w - radius);
    const float cy = std::clamp(y, top + radius, top + h - radius);
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) - radius;
    return std::clamp(0.5f - d, 0.f, 1.f);
}

constexpr int BoxW = 500, BoxH = 107;

/// The body: near-black plum, slightly lighter at the top, inside a bevelled
/// iron rim four pixels wide.
void paintPanel(Canvas& c)
{
    for (int y = 0; y < BoxH; ++y)
        for (int x = 0; x < BoxW; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = roundedRect(px, py, 0.f, 0.f, BoxW, BoxH, 9.f);
            if (outer <= 0.f)
                continue;
            const float rim = 1.f - roundedRect(px, py, 4.f, 4.f, BoxW - 8.f, BoxH - 8.f, 6.f);
            const float grain = (fractalNoise(x * 0.05f, y * 0.05f, 61, 3) - 0.5f) * 0.08f;
            sf::Color inside = mix(sf::Color(28, 16, 24), sf::Color(10, 7, 12), py / BoxH + grain);
            inside.a = 222;
            sf::Color iron = mix(Gothic::IronLight, Gothic::IronDark, 0.25f + 0.6f * py / BoxH);
            iron.a = 245;
            c.blend(x, y, mix(inside, iron, rim), outer);
        }
}

/// Gilt inlay and studs along the rim. The text starts 5 px from the top, so
/// nothing here reaches further in than the rim itself.
void paintRimInlay(MirrorPen& pen)
{
    const float w = BoxW, h = BoxH;
    const sf::Color gilt(OldGold.r, OldGold.g, OldGold.b, 190);
    pen.line(12.f, 2.f, w - 12.f, 2.f, 1.f, gilt);
    pen.line(12.f, h - 2.f, w - 12.f, h - 2.f, 1.f, gilt);
    pen.line(2.f, 12.f, 2.f, h - 12.f, 1.f, gilt);
    pen.line(w - 2.f, 12.f, w - 2.f, h - 12.f, 1.f, gilt);
    for (float x : {6.f, w - 6.f})
        for (float y : {6.f, h - 6.f})
            Gothic::stud(pen, x, y, 2.5f, OldGold);
    for (float x : {w * 0.25f, w * 0.5f, w * 0.75f})
    {
        Gothic::stud(pen, x, 2.f, 2.f, OldGold);
        Gothic::stud(pen, x, h - 2.f, 2.f, OldGold);
    }
}

/// The Beast's tusk in an iron ring, in the margin left of the text, with
/// curls above and below it.
void paintEmblem(MirrorPen& pen)
{
    const float ex = 25.f, ey = 52.f;
    Gothic::scroll(pen, ex, ey - 19.f, -Pi * 0.5f, 7.f, 1.2f, 1.f, 1.8f, Gothic::IronLight);
    Gothic::scroll(pen, ex, ey + 19.f, Pi * 0.5f, 7.f, 1.2f, 1.f, 1.8f, Gothic::IronLight);
    pen.ellipse(ex, ey, 18.f, 18.f, Gothic::IronDark);
    pen.ellipse(ex, ey, 16.5f, 16.5f, Gothic::Iron);
    pen.ellipse(ex - 1.f, ey - 1.f, 14.f, 14.f, Gothic::IronLight);
    pen.ellipse(ex, ey, 13.5f, 13.5f, sf::Color(50, 6, 8));
    pen.glow(ex, ey, 13.f, sf::Color(170, 26, 20), sf::Color(50, 6, 8, 0));
    const sf::Vector2f root(ex - 8.f, ey + 8.f), tip(ex + 8.f, ey - 9.f);
    pen.polygon(tuskOutline(root, tip, 6.5f, 4.f), sf::Color(28, 10, 10));
    pen.polygon(tuskOutline(root, tip, 5.f, 4.f), sf::Color(244, 236, 210));
    pen.polygon(tuskOutline(root, tip, 5.f, 4.f, 0.55f), sf::Color(184, 170, 140));
    for (float a = Pi / 8.f; a < 2.f * Pi; a += Pi / 4.f)
        Gothic::stud(pen, ex + std::cos(a) * 16.5f, ey + std::sin(a) * 16.5f, 1.2f, OldGold);
}

/// A low thorny bramble under the last line of text, fading towards the right.
void paintBramble(MirrorPen& pen)
{
    std::vector<sf::Vector2f> path;
    for (float x = 52.f; x <= 470.f; x += 3.f)
        path.emplace_back(x, BoxH - 10.f + 2.f * std::sin(x * 0.045f));
    Gothic::thornyVine(pen, path, 1.6f, 11.f);
    Gothic::scroll(pen, 470.f, BoxH - 10.f, 0.f, 5.f, 1.3f, -1.f, 1.6f, Gothic::IronLight);
}

/// A dark, nearly opaque panel. The text is drawn from 50 px in and 5 px down
/// in up to five lines, so the inside stays calm; the ornaments keep to the
/// rim, the left margin and the strip below the fifth line.
void makeDialogBox(const std::string& path)
{
    Canvas c(BoxW, BoxH);
    paintPanel(c);
    MirrorPen pen(c, false, BoxW);
    paintRimInlay(pen);
    paintEmblem(pen);
    paintBramble(pen);
    c.save(path);
}

// ---------------------------------------------------------------- title

/// Paints the mask with a vertical colour gradient from `top` to `bottom`.
void paintMaskGradient(Canvas& c, const CoverageMask& mask, int x, int y, sf::Color top, sf::Color bottom, int y0,
                       int y1)
{
    for (int my = 0; my < mask.height; ++my)
    {
        const sf::Color col = mix(top, bottom, static_cast<float>(my - y0) / static_cast<float>(y1 - y0));
        for (int mx = 0; mx < mask.width; ++mx)
            if (mask.at(mx, my) > 0.f)
                c.blend(x + mx, y + my, col, mask.at(mx, my));
    }
}

void paintTitleSky(Canvas& c)
{
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
        {
            const float v = y / 400.f;
            sf::Color sky = mix(sf::Color(6, 2, 4), sf::Color(74, 10, 10), std::pow(v, 1.4f));
            const float mist = fractalNoise(x * 0.012f, y * 0.03f, 5, 5);
            sky = mix(sky, sf::Color(120, 20, 16), std::max(0.f, mist - 0.45f) * 1.4f * v);
            // darken towards the corners
            const float dx = (x - 320.f) / 320.f, dy = (y - 200.f) / 200.f;
            sky = mix(sky, Black, std::min(1.f, 0.45f * (dx * dx + dy * dy)));
            c.set(x, y, sky);
        }
    // a dim red moon behind the name
    c.radialGlow(320.f, 62.f, 150.f, sf::Color(150, 30, 20, 120), sf::Color(80, 10, 10, 0));
}

/// A black tower with a pointed roof and one lit window.
void paintTower(Canvas& c, float x0, float x1, float top, float roofTip)
{
    const sf::Color shadow(8, 2, 3);
    c.fillRect(x0, top, x1 - x0, 400.f - top, shadow);
    c.fillPolygon({{x0 - 4.f, top + 1.f}, {(x0 + x1) * 0.5f, roofTip}, {x1 + 4.f, top + 1.f}}, shadow);
    c.line((x0 + x1) * 0.5f, roofTip, (x0 + x1) * 0.5f, roofTip - 10.f, 1.f, shadow);
    const float wx = (x0 + x1) * 0.5f, wy = top + 22.f;
    c.radialGlow(wx, wy, 9.f, sf::Color(255, 120, 40, 90), sf::Color(255, 60, 20, 0));
    c.fillRect(wx - 2.f, wy - 4.f, 4.f, 7.f, sf::Color(255, 150, 60));
    c.fillEllipse(wx, wy - 4.f, 2.f, 2.f, sf::Color(255, 150, 60));
}

/// Broken hills along the bottom and two towers framing the text.
void paintTitleHorizon(Canvas& c)
{
    std::vector<sf::Vector2f> ground{{0.f, 400.f}};
    for (int x = 0; x <= 640; x += 6)
        ground.emplace_back(static_cast<float>(x), 352.f - 26.f * fractalNoise(x * 0.012f, 3.f, 71, 4));
    ground.emplace_back(640.f, 400.f);
    c.fillPolygon(ground, sf::Color(8, 2, 3));
    paintTower(c, 10.f, 38.f, 196.f, 150.f);
    paintTower(c, 604.f, 628.f, 226.f, 186.f);
}

const char* const Blurb[] = {
    "Bound by blood to a wounded Beast, you carry what is left of its broken tusk.",
    "Three guardians keep the missing pieces. Walk between Darkness, Shadow and",
    "Chaos, strike them down, and bring all three pieces home to the Beast.",
};

void drawCentred(Canvas& c, TextPainter& text, const std::string& line, int baseline, unsigned size, sf::Color col)
{
    text.draw(c, (640 - text.measure(line, size)) / 2, baseline, line, size, col);
}

void paintTitleName(Canvas& c, TextPainter& text)
{
    const std::string name = "Velmora";
    constexpr unsigned Size = 84;
    const CoverageMask mask = text.render(name, Size, 16);
    const int x = (640 - mask.width) / 2, y = 4;
    paintMask(c, blurMask(mask, 6, 3), x, y, sf::Color(230, 30, 20), 1.6f);
    paintMask(c, dilateMask(mask, 2), x, y, sf::Color(18, 2, 2));
    const int capTop = mask.baseline - static_cast<int>(Size * 0.73f);
    paintMaskGradient(c, mask, x, y, sf::Color(250, 238, 215), sf::Color(170, 34, 26), capTop, mask.baseline);
}

/// A divider under the name: a line with a stud and curls at both ends.
void paintDivider(Canvas& c, float y)
{
    MirrorPen left(c, false, 640.f), right(c, true, 640.f);
    for (MirrorPen* pen : {&left, &right})
    {
        pen->line(200.f, y, 312.f, y, 1.5f, sf::Color(OldGold.r, OldGold.g, OldGold.b, 200));
        Gothic::scroll(*pen, 200.f, y, Pi, 6.f, 1.4f, 1.f, 1.6f, OldGold);
    }
    Gothic::stud(left, 320.f, y, 4.f, OldGold);
}

/// The controls table's box and its rules; the game writes the headings and the player's keys into it.
void paintControls(Canvas& c)
{
    constexpr int Left = TitleLayout::Left, Right = TitleLayout::Right, top = TitleLayout::Top;
    constexpr int bottom = TitleLayout::Bottom;
    for (int y = top; y < bottom; ++y)
        for (int x = Left; x < Right; ++x)
            c.blend(x, y, sf::Color(0, 0, 0, 150), roundedRect(x + 0.5f, y + 0.5f, Left, top, Right - Left, bottom - top, 6.f));
    MirrorPen pen(c, false, 640.f);
    const sf::Color rule(OldGold.r, OldGold.g, OldGold.b, 150);
    const float underHeadings = top + TitleLayout::RowHeight + 5.5f;
    pen.line(Left + 8.f, underHeadings, Right - 8.f, underHeadings, 1.f, rule);
    for (float x : {Left + 0.5f, Right - 0.5f})
        pen.line(x, top + 6.f, x, bottom - 6.f, 1.f, rule);
}

void makeTitle(const std::string& path, const std::string& fontPath)
{
    TextPainter text(fontPath);
    Canvas c(640, 400, Black);
    paintTitleSky(c);
    paintTitleHorizon(c);
    paintTitleName(c, text);
    paintDivider(c, 106.f);

    int baseline = 128;
    for (const char* line : Blurb)
    {
        drawCentred(c, text, line, baseline, 13, Parchment);
        baseline += 17;
    }
    paintControls(c);

    const std::string prompt = "Press any key or joystick button to begin";
    const CoverageMask mask = text.render(prompt, 15, 6);
    const int px = (640 - mask.width) / 2, py = 380 - mask.baseline;
    paintMask(c, blurMask(mask, 3, 2), px, py, sf::Color(220, 40, 20), 1.4f);
    paintMask(c, mask, px, py, sf::Color(255, 230, 170));
    c.save(path);
}

// ---------------------------------------------------------------- bars

/// Two white upright bars on black, in plain 8-bit grey.
void makeBars(const std::string& path)
{
    constexpr unsigned Size = 32;
    std::vector<std::uint8_t> grey(Size * Size, 0);
    for (unsigned y = 6; y < 26; ++y)
        for (unsigned x = 0; x < Size; ++x)
            if ((x >= 9 && x < 14) || (x >= 18 && x < 23))
                grey[y * Size + x] = 255;
    writeGreyPng(path, Size, Size, grey);
}

} // namespace

void makeScreenArt(const std::string& dir, const std::string& fontPath)
{
    makeTitle(dir + "/title.png", fontPath);
    makeScreenFrame(dir + "/screen_frame.png");
    makeDialogBox(dir + "/dialog_box.png");
    makeBars(dir + "/bars.png");
}

} // namespace Art
