/*
 * Pixel passes over a Canvas: one shrinks a large drawing into a small one, the other two recolour
 * a canvas in place and keep its alpha. They share no state, and each writes only the pixels that
 * pass its alpha test.
 */
#include "PixelArt.h"

#include <algorithm>
#include <vector>

namespace Art
{

void downsample(const Canvas& big, Canvas& small, int factor, bool hardEdges)
{
    const float area = static_cast<float>(factor * factor);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
        {
            float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
            for (int sy = 0; sy < factor; ++sy)
                for (int sx = 0; sx < factor; ++sx)
                {
                    const sf::Color c = big.get(x * factor + sx, y * factor + sy);
                    const float ca = c.a / 255.f;
                    r += c.r * ca;
                    g += c.g * ca;
                    b += c.b * ca;
                    a += ca;
                }
            // A skipped pixel keeps what `small` already held. This test also guards the division
            // by a below.
            if (a <= 0.f)
                continue;
            const float coverage = a / area;
            if (hardEdges && coverage < 0.5f)
                continue;
            const float alpha = hardEdges ? 1.f : coverage;
            // Dividing by the summed alpha instead of the area keeps edge colours from darkening:
            // at factor 2, two opaque pixels of red 255 and two clear ones give 510 / 2 = 255,
            // with coverage 0.5, which hardEdges still accepts.
            auto channel = [a](float v) { return static_cast<sf::Uint8>(std::clamp(v / a + 0.5f, 0.f, 255.f)); };
            small.set(x, y, sf::Color(channel(r), channel(g), channel(b),
                                      static_cast<sf::Uint8>(alpha * 255.f + 0.5f)));
        }
}

void rimLight(Canvas& canvas, int dx, int dy, sf::Color light, float amount)
{
    const int w = canvas.width(), h = canvas.height();
    std::vector<bool> edge(static_cast<std::size_t>(w * h));
    // The neighbour can lie outside the canvas, so border pixels depend on what get returns there.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            edge[static_cast<std::size_t>(y * w + x)] = canvas.get(x, y).a >= 128 && canvas.get(x + dx, y + dy).a < 128;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (edge[static_cast<std::size_t>(y * w + x)])
            {
                const sf::Color c = canvas.get(x, y);
                sf::Color lit = mix(c, light, amount);
                lit.a = c.a;
                canvas.set(x, y, lit);
            }
}

void recolourByBrightness(Canvas& canvas, sf::Color dark, sf::Color bright)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            const sf::Color c = canvas.get(x, y);
            if (c.a == 0)
                continue;
            const float lum = (0.3f * c.r + 0.55f * c.g + 0.15f * c.b) / 255.f;
            // The gain reaches `bright` early: a lum of 0.625 or more gives the full colour, while
            // 0.25 gives a mix of 0.4.
            sf::Color out = mix(dark, bright, std::min(1.f, lum * 1.6f));
            out.a = c.a;
            canvas.set(x, y, out);
        }
}

} // namespace Art
