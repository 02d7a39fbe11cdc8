// The bat: eight frames of one wing beat, seen from the front.
#include "Creatures.h"

#include "Canvas.h"
#include "CreatureKit.h"

#include <cmath>

namespace Art
{

namespace
{

const sf::Color Membrane(58, 40, 72);
const sf::Color MembraneEdge(92, 66, 104);
const sf::Color Bone(150, 120, 150);
const sf::Color FurDark(70, 50, 52);
const sf::Color FurLight(170, 138, 120);
const sf::Color EyeGlow(255, 226, 70);
const sf::Color Outline(14, 6, 16);

struct Bat
{
    // Middle of the 64-pixel frame; makeBatStrip leaves it alone and resets cy and elevation for
    // each frame.
    float cx = 32.f;       // body centre
    float cy = 21.f;
    float elevation = 0.f; // wing angle in radians, positive up
};

// Steps from a joint to the next one along the wing. The minus sign turns a positive angle into
// upward movement, since y grows downwards, and side (-1 or 1) mirrors the result. Length 10 goes
// 10 pixels sideways at angle 0 but only 6.2 up at a right angle.
sf::Vector2f polar(sf::Vector2f from, float length, float angle, float side)
{
    // wings are foreshortened vertically: they sweep towards and away from the viewer
    return from + sf::Vector2f(side * length * std::cos(angle), -0.62f * length * std::sin(angle));
}

// Pulls the midpoint of a-b 28% of the way to `towards`, which makes the notch between two wing
// tips.
sf::Vector2f scallop(sf::Vector2f a, sf::Vector2f b, sf::Vector2f towards)
{
    const sf::Vector2f mid = (a + b) * 0.5f;
    return mid + (towards - mid) * 0.28f;
}

void drawWing(Canvas& c, const Bat& bat, float side)
{
    // Each joint adds its own offset to the one elevation, so the whole wing swings together while
    // its fingers stay fanned.
    const float a = bat.elevation;
    const sf::Vector2f shoulder(bat.cx + side * 3.f, bat.cy - 3.f);
    const sf::Vector2f hip(bat.cx + side * 3.f, bat.cy + 4.f);
    const sf::Vector2f elbow = polar(shoulder, 8.f, a + 0.35f, side);
    const sf::Vector2f wrist = polar(elbow, 9.f, a - 0.05f, side);
    const sf::Vector2f tip1 = polar(wrist, 11.f, a + 0.12f, side);
    const sf::Vector2f tip2 = polar(wrist, 11.f, a - 0.55f, side);
    const sf::Vector2f tip3 = polar(wrist, 9.f, a - 1.15f, side);

    // Order matters: the points run round the wing, and the rim loop relies on tip1 being at index
    // 3 and hip being last.
    const Points membrane{shoulder, elbow, wrist, tip1, scallop(tip1, tip2, wrist), tip2,
                          scallop(tip2, tip3, wrist), tip3, scallop(tip3, hip, elbow), hip};
    c.fillPolygon(membrane, Membrane);
    // lighter rim along the trailing edge shows the membrane is thin
    for (std::size_t i = 3; i + 1 < membrane.size(); ++i)
        c.line(membrane[i].x, membrane[i].y, membrane[i + 1].x, membrane[i + 1].y, 1.f, MembraneEdge);

    // Bones go on after the membrane, which would otherwise cover them.
    c.line(shoulder.x, shoulder.y, elbow.x, elbow.y, 1.8f, Bone);
    c.line(elbow.x, elbow.y, wrist.x, wrist.y, 1.4f, Bone);
    for (const auto& tip : {tip1, tip2, tip3})
        c.line(wrist.x, wrist.y, tip.x, tip.y, 1.f, Bone);
    // thumb claw at the wrist
    c.line(wrist.x, wrist.y, wrist.x + side * 1.f, wrist.y - 2.f, 1.f, FurLight);
}

void drawBody(Canvas& c, const Bat& bat)
{
    const float x = bat.cx, y = bat.cy;
    // feet dangling under the body
    c.line(x - 1.5f, y + 5.f, x - 2.f, y + 8.f, 1.f, Bone);
    c.line(x + 1.5f, y + 5.f, x + 2.f, y + 8.f, 1.f, Bone);
    litEllipse(c, x, y + 1.f, 4.5f, 6.f, FurDark, FurLight);
    // ears
    c.fillPolygon({{x - 4.5f, y - 6.f}, {x - 5.f, y - 13.f}, {x - 1.5f, y - 8.f}}, FurDark);
    c.fillPolygon({{x + 4.5f, y - 6.f}, {x + 5.f, y - 13.f}, {x + 1.5f, y - 8.f}}, FurDark);
    c.fillPolygon({{x - 4.f, y - 7.f}, {x - 4.5f, y - 11.f}, {x - 2.5f, y - 8.f}}, sf::Color(140, 90, 100));
    c.fillPolygon({{x + 4.f, y - 7.f}, {x + 4.5f, y - 11.f}, {x + 2.5f, y - 8.f}}, sf::Color(140, 90, 100));
    litEllipse(c, x, y - 5.f, 4.5f, 4.f, FurDark, FurLight);
    // snout, fangs and the glowing eyes
    c.fillEllipse(x, y - 3.5f, 2.f, 1.5f, sf::Color(60, 36, 40));
    // The fangs are single whole pixels, written with set so that they stay crisp and opaque.
    c.set(static_cast<int>(x) - 1, static_cast<int>(y) - 2, sf::Color(240, 235, 220));
    c.set(static_cast<int>(x) + 1, static_cast<int>(y) - 2, sf::Color(240, 235, 220));
    glowEye(c, x - 2.f, y - 6.f, 1.1f, EyeGlow);
    glowEye(c, x + 2.f, y - 6.f, 1.1f, EyeGlow);
}

} // namespace

void makeBatStrip(const std::string& dir)
{
    const int frames = 8;
    Canvas c(64, 32 * frames);
    for (int k = 0; k < frames; ++k)
    {
        c.setFrame(k, 64, 32);
        // The phase divides by the frame count, so frame 7 leads back to frame 0 without a
        // repeated picture. Frame 0 gives elevation 1.15, frame 4 gives -0.75.
        const float beat = std::cos(framePhase(k, frames)); // 1 = wings up, -1 = wings down
        Bat bat;
        bat.elevation = 0.2f + 0.95f * beat;
        bat.cy = 20.f + 0.8f * beat; // the downstroke lifts the body
        drawWing(c, bat, -1.f);
        drawWing(c, bat, 1.f);
        // Drawn after both wings to hide their roots.
        drawBody(c, bat);
        // Must come last in the frame, because it traces the finished silhouette.
        c.outline(Outline);
    }
    c.save(dir + "/bat.png");
}

} // namespace Art
