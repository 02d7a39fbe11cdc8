// The noise texture behind the ground and sky shading: grey fractal noise on
// the left, the normal map of that noise read as a height field on the right.
// The shaders sample it with wrapping coordinates, so both halves tile.
#include "Art.h"
#include "Canvas.h"
#include "FractalNoise.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Art
{

namespace
{

constexpr int Size = 256;
constexpr int Cells = 8;     ///< lattice cells across the first octave
constexpr int Octaves = 5;
constexpr float Relief = 8.f; ///< height of the field in pixels for the normals

using Field = std::vector<float>;

float at(const Field& f, int x, int y)
{
    x = (x % Size + Size) % Size;
    y = (y % Size + Size) % Size;
    return f[static_cast<std::size_t>(y * Size + x)];
}

Field makeHeights()
{
    Field f(static_cast<std::size_t>(Size * Size));
    const float scale = static_cast<float>(Cells) / Size;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            f[static_cast<std::size_t>(y * Size + x)] = fractalNoise(x * scale, y * scale, 1901, Octaves, Cells);
    return f;
}

/// Stretches the field to the full 0..1 range with its mean at 0.5: values
/// below the mean are spread over 0..0.5 and values above it over 0.5..1.
void normalise(Field& f)
{
    double sum = 0.0;
    for (float v : f)
        sum += v;
    const float mean = static_cast<float>(sum / f.size());
    const auto [lo, hi] = std::minmax_element(f.begin(), f.end());
    const float below = mean - *lo, above = *hi - mean;
    for (float& v : f)
        v = v < mean ? 0.5f - 0.5f * (mean - v) / below : 0.5f + 0.5f * (v - mean) / above;
}

sf::Uint8 toByte(float v)
{
    return static_cast<sf::Uint8>(std::clamp(v * 255.f + 0.5f, 0.f, 255.f));
}

/// Normals by central differences that wrap around the edges. Red points
/// right, green up the picture (towards smaller y), blue out of the surface.
sf::Color normalAt(const Field& f, int x, int y)
{
    const float dx = (at(f, x + 1, y) - at(f, x - 1, y)) * 0.5f * Relief;
    const float dyDown = (at(f, x, y + 1) - at(f, x, y - 1)) * 0.5f * Relief;
    float nx = -dx, ny = dyDown, nz = 1.f;
    const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= len;
    ny /= len;
    nz /= len;
    return sf::Color(toByte(nx * 0.5f + 0.5f), toByte(ny * 0.5f + 0.5f), toByte(nz * 0.5f + 0.5f));
}

} // namespace

void makeNoiseArt(const std::string& dir)
{
    Field heights = makeHeights();
    normalise(heights);
    Canvas c(2 * Size, Size, sf::Color::Black);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
        {
            const sf::Uint8 g = toByte(at(heights, x, y));
            c.set(x, y, sf::Color(g, g, g));
            c.set(Size + x, y, normalAt(heights, x, y));
        }
    c.save(dir + "/noise.png");
}

} // namespace Art
