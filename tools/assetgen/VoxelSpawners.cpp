// Spawn-tile models: the places creatures come from.
#include "Canvas.h"
#include "VoxelModels.h"

#include <algorithm>
#include <cmath>

namespace Art
{

namespace
{

constexpr float Pi = 3.14159265f;

// A crooked bough from `from` along `dir`, splitting into two thinner ones
// until it is too thin; the hash makes every tree the same on every build.
void bough(VoxelBlock& v, sf::Vector3f from, sf::Vector3f dir, float length, float radius, int depth, int seed)
{
    const float kink = (hashNoise(seed, depth, 91) - 0.5f) * 0.8f;
    const sf::Vector3f mid = from + dir * (length * 0.5f) + sf::Vector3f(kink * length * 0.4f, 0.f, -kink * 2.f);
    const sf::Vector3f end = from + dir * length;
    v.capsule(from, mid, radius);
    v.capsule(mid, end, radius * 0.85f);
    if (depth == 0 || radius < 0.7f)
        return;
    for (int i = 0; i < 2; ++i)
    {
        // the two new boughs part in a random horizontal direction
        const float heading = hashNoise(seed, 0, 92) * 2.f * Pi + static_cast<float>(i) * Pi;
        const float spread = 0.6f + 0.4f * hashNoise(seed, i, 93);
        sf::Vector3f d(dir.x + spread * std::cos(heading), dir.y * 0.85f, dir.z + spread * std::sin(heading));
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        d /= len;
        bough(v, end, d, length * 0.72f, radius * 0.68f, depth - 1, seed * 3 + i + 1);
    }
}

} // namespace

VoxelBlock deadTreeModel()
{
    VoxelBlock v;
    // a leaning, twisted trunk on splayed roots
    v.capsule({16.f, 31.f, 16.f}, {15.f, 22.f, 16.5f}, 3.6f);
    v.capsule({15.f, 22.f, 16.5f}, {17.f, 14.f, 15.f}, 2.9f);
    for (int i = 0; i < 5; ++i)
    {
        const float a = i * 2.f * Pi / 5.f + 0.4f;
        v.capsule({16.f, 29.f, 16.f}, {16.f + 9.f * std::cos(a), 31.f, 16.f + 9.f * std::sin(a)}, 1.6f);
    }
    // the crown: three boughs reaching up and out, each splitting twice
    bough(v, {17.f, 14.f, 15.f}, {-0.75f, -0.66f, 0.1f}, 9.f, 2.f, 2, 11);
    bough(v, {17.f, 14.f, 15.f}, {0.8f, -0.6f, -0.1f}, 9.f, 2.f, 2, 23);
    bough(v, {17.f, 15.f, 15.f}, {0.1f, -0.95f, 0.3f}, 7.f, 1.8f, 2, 37);
    // a lone low branch sticking out sideways
    v.capsule({15.f, 21.f, 16.5f}, {6.f, 18.f, 18.f}, 1.2f);
    v.capsule({6.f, 18.f, 18.f}, {3.f, 14.f, 18.f}, 0.8f);
    return v;
}

VoxelBlock caveMouthModel()
{
    VoxelBlock v;
    // a craggy rock mound filling the cell
    v.fill([](float x, float y, float z) {
        const float du = (x - 16.f) / 16.f, dw = (z - 16.f) / 16.f;
        const float d = std::sqrt(du * du + dw * dw);
        const float crag = 7.f * smoothNoise(x * 0.25f, z * 0.25f, 501) + 4.f * smoothNoise(x * 0.6f, z * 0.6f, 502);
        const float top = 1.f + 16.f * d * d + crag;
        return d < 1.08f && y >= top;
    });
    // the cave mouth: a low, ragged arch right through the rock both ways
    auto mouth = [](float a, float y) {
        const float d = a - 16.f;
        const float teeth = 2.f * std::max(0.f, std::sin(a * 1.9f)); // stalactites hang into it
        return y > 31.f - 11.f + teeth + 0.12f * d * d && std::abs(d) < 7.f;
    };
    v.fill([&](float x, float y, float z) { return mouth(x, y) || mouth(z, y); }, false);
    return v;
}

VoxelBlock tombstoneModel()
{
    VoxelBlock v;
    v.box(5, 26, 28, 31, 9, 22);
    v.box(7, 24, 26, 27, 11, 20);
    // a broad round-topped headstone under a cross
    v.fill([](float x, float y, float z) {
        const float dx = x - 16.f, dy = y - 16.f;
        return z > 12.f && z < 19.f && std::abs(dx) < 8.f && y < 26.f && (y > 16.f || dx * dx + dy * dy < 64.f);
    });
    v.box(15, 16, 1, 8, 14, 17);
    v.box(12, 19, 3, 4, 14, 17);
    return v;
}

VoxelBlock runeCircleModel()
{
    VoxelBlock v;
    // flat on the ground so it can be walked over: a ring of two layers with
    // eight knobs, and a five-pointed star inside it on the lowest layer
    v.fill([](float x, float y, float z) {
        const float du = x - 16.f, dw = z - 16.f;
        const float r = std::sqrt(du * du + dw * dw);
        if (y > 30.f && r >= 12.f && r <= 14.5f)
            return true;
        const float a = std::atan2(dw, du);
        const float sector = std::fmod(a + 2.f * Pi + Pi / 8.f, Pi / 4.f);
        return y > 29.f && r >= 12.f && r <= 14.5f && sector < 0.3f;
    });
    for (int i = 0; i < 5; ++i)
    {
        const float a0 = -Pi / 2.f + i * 4.f * Pi / 5.f, a1 = -Pi / 2.f + (i + 1) * 4.f * Pi / 5.f;
        v.capsule({16.f + 11.f * std::cos(a0), 31.5f, 16.f + 11.f * std::sin(a0)},
                  {16.f + 11.f * std::cos(a1), 31.5f, 16.f + 11.f * std::sin(a1)}, 0.75f);
    }
    v.fill([](float x, float y, float z) {
        const float du = x - 16.f, dw = z - 16.f;
        const float r2 = du * du + dw * dw;
        return y > 31.f && r2 >= 16.f && r2 <= 25.f;
    });
    return v;
}

VoxelBlock cageModel()
{
    VoxelBlock v;
    v.box(2, 29, 28, 31, 2, 29);
    v.box(2, 29, 5, 7, 2, 29);
    // a stepped roof with a ring to hang it by
    v.box(5, 26, 3, 4, 5, 26);
    v.box(9, 22, 2, 2, 9, 22);
    v.box(15, 16, 0, 1, 13, 18);
    v.box(15, 16, 0, 1, 15, 16, false);
    // bars round all four sides, lined up so the gaps show from either side
    v.fill([](float x, float y, float z) {
        if (y < 8.f || y > 28.f)
            return false;
        const int u = static_cast<int>(x), w = static_cast<int>(z);
        const bool onRim = u == 2 || u == 3 || u == 28 || u == 29 || w == 2 || w == 3 || w == 28 || w == 29;
        const bool inside = u >= 2 && u <= 29 && w >= 2 && w <= 29;
        const bool barU = (u - 2) % 6 < 2 || u >= 28;
        const bool barW = (w - 2) % 6 < 2 || w >= 28;
        return inside && onRim && barU && barW;
    });
    return v;
}

VoxelBlock brazierModel()
{
    VoxelBlock v;
    // three splayed legs with feet
    for (int i = 0; i < 3; ++i)
    {
        const float a = i * 2.f * Pi / 3.f + Pi / 2.f;
        const sf::Vector3f foot(16.f + 11.f * std::cos(a), 31.f, 16.f + 11.f * std::sin(a));
        v.capsule(foot, {16.f + 4.f * std::cos(a), 18.f, 16.f + 4.f * std::sin(a)}, 1.2f);
        v.ball(foot, 1.6f);
    }
    // a bowl flaring out to a rim
    v.fill([](float x, float y, float z) {
        if (y < 13.f || y > 20.f)
            return false;
        const float r = 4.f + (20.f - y) * 0.9f;
        const float du = x - 16.f, dw = z - 16.f;
        return du * du + dw * dw <= r * r;
    });
    // thin tongues of flame licking up from the coals, apart enough to show between
    const struct { float u, w, top, base; } tongues[] = {
        {16.f, 16.f, 0.f, 3.f}, {10.f, 15.f, 4.f, 2.f}, {22.f, 17.f, 3.f, 2.f},
        {13.f, 20.f, 6.f, 1.8f}, {19.f, 11.f, 5.f, 1.8f},
    };
    for (const auto& t : tongues)
        v.fill([&t](float x, float y, float z) {
            if (y < t.top || y > 13.f)
                return false;
            const float r = t.base * std::pow((y - t.top) / (13.f - t.top), 0.9f);
            const float sway = 1.5f * std::sin(y * 0.5f + t.u);
            const float du = x - t.u - sway, dw = z - t.w;
            return du * du + dw * dw <= r * r;
        });
    return v;
}

} // namespace Art
