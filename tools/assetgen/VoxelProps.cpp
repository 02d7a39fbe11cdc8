// Prop models: statue, altar, crates, broken column, gravestones.
#include "Canvas.h"
#include "VoxelModels.h"

#include <cmath>

namespace Art
{

VoxelBlock statueModel()
{
    VoxelBlock v;
    // pedestal with a moulded top
    v.box(7, 24, 27, 31, 7, 24);
    v.box(6, 25, 25, 26, 6, 25);
    // a robed figure widening to the hem
    v.fill([](float x, float y, float z) {
        if (y < 12.f || y > 25.f)
            return false;
        const float r = 4.f + (y - 12.f) * 0.25f;
        const float du = (x - 15.f) / r, dw = (z - 16.f) / (r * 0.75f);
        return du * du + dw * dw <= 1.f;
    });
    // shoulders, head and a hood drawn over it
    v.capsule({10.f, 12.f, 16.f}, {20.f, 12.f, 16.f}, 2.5f);
    v.ball({15.f, 8.f, 16.f}, 3.2f);
    v.capsule({15.f, 5.f, 17.f}, {15.f, 9.f, 18.f}, 3.f);
    // one arm raised, gripping a spear that rises past the head
    v.capsule({20.f, 12.f, 16.f}, {23.f, 8.f, 15.f}, 1.6f);
    v.capsule({24.f, 1.f, 15.f}, {24.f, 24.f, 15.f}, 0.9f);
    // the spearhead widens down from its point at the top of the block
    v.fill([](float x, float y, float z) {
        return y < 4.f && std::abs(z - 15.f) < 1.2f && std::abs(x - 24.f) < y * 0.6f;
    });
    // the other arm holds a round shield against the body
    v.capsule({10.f, 12.f, 16.f}, {8.f, 17.f, 15.f}, 1.6f);
    v.fill([](float x, float y, float z) {
        const float du = x - 8.f, dl = y - 18.f;
        return du * du + dl * dl <= 20.f && z > 11.f && z < 13.f;
    });
    return v;
}

VoxelBlock altarModel()
{
    VoxelBlock v;
    // two steps
    v.box(1, 30, 30, 31, 4, 27);
    v.box(3, 28, 28, 29, 6, 25);
    // a heavy slab on two blocks, open underneath
    v.box(5, 10, 21, 27, 9, 22);
    v.box(21, 26, 21, 27, 9, 22);
    v.box(3, 28, 17, 20, 7, 24);
    // tall candles at the ends, a skull in a bowl in the middle
    for (float u : {6.f, 25.f})
    {
        v.cylinder(u, 15.5f, 1.4f, 9, 16);
        v.capsule({u, 6.f, 15.5f}, {u, 8.f, 15.5f}, 0.6f);
    }
    v.fill([](float x, float y, float z) {
        const float du = x - 16.f, dw = z - 15.5f, dl = y - 12.f;
        return y > 13.f && y < 17.f && du * du + dw * dw + dl * dl <= 36.f;
    });
    v.ball({16.f, 11.f, 15.5f}, 3.f);
    // curved horns either side of the bowl
    v.capsule({11.f, 15.f, 15.5f}, {9.f, 10.f, 15.5f}, 1.1f);
    v.capsule({9.f, 10.f, 15.5f}, {10.f, 7.f, 15.5f}, 0.8f);
    v.capsule({21.f, 15.f, 15.5f}, {23.f, 10.f, 15.5f}, 1.1f);
    v.capsule({23.f, 10.f, 15.5f}, {22.f, 7.f, 15.5f}, 0.8f);
    return v;
}

VoxelBlock crateStackModel()
{
    VoxelBlock v;
    v.box(1, 14, 18, 31, 2, 15);   // big crate on the left
    v.box(16, 30, 15, 31, 4, 19);  // bigger crate on the right, a gap between them
    v.box(7, 19, 5, 17, 5, 17);    // one heaved on top across both
    v.box(21, 28, 24, 31, 21, 28); // a small one in front
    v.cylinder(8.f, 24.f, 4.5f, 21, 31); // and a barrel
    // a lid left leaning against the stack
    v.fill([](float x, float y, float z) {
        const float lean = (31.f - y) * 0.35f;
        return y > 9.f && x > 26.f + lean && x < 28.f + lean && z > 22.f && z < 30.f && x < 32.f;
    });
    return v;
}

VoxelBlock brokenColumnModel()
{
    VoxelBlock v;
    v.box(3, 26, 28, 31, 3, 26);
    v.box(4, 25, 26, 27, 4, 25);
    // the shaft snapped off in a jagged break
    v.fill([](float x, float y, float z) {
        const float du = x - 14.5f, dw = z - 14.5f;
        if (du * du + dw * dw > 64.f || y > 26.f)
            return false;
        const float angle = std::atan2(dw, du);
        const float top = 9.f + 9.f * smoothNoise(angle * 1.6f + 4.f, 0.5f, 801) + 4.f * std::sin(angle * 3.f);
        return y >= top;
    });
    // a fallen drum lies beside it
    v.fill([](float x, float y, float z) {
        const float dl = y - 26.5f, dw = z - 27.f;
        return x > 12.f && x < 31.f && dl * dl + dw * dw <= 20.f;
    });
    // and some rubble
    v.ball({4.f, 29.f, 28.f}, 2.2f);
    v.ball({28.f, 29.f, 6.f}, 2.5f);
    return v;
}

VoxelBlock gravestonesModel()
{
    VoxelBlock v;
    // a tall round-topped stone
    v.fill([](float x, float y, float z) {
        const float dx = x - 8.f, dy = y - 17.f;
        return z > 3.f && z < 7.f && std::abs(dx) < 5.f && (y > 17.f || dx * dx + dy * dy < 25.f);
    });
    // a stone cross
    v.box(19, 21, 6, 31, 8, 10);
    v.box(15, 25, 11, 13, 8, 10);
    // a small stone leaning over
    v.fill([](float x, float y, float z) {
        const float lean = (31.f - y) * 0.4f;
        const float dx = x - 8.f - lean, dy = y - 23.f;
        return z > 19.f && z < 22.f && std::abs(dx) < 4.f && (y > 23.f || dx * dx + dy * dy < 16.f);
    });
    // a pointed stone at the back corner
    v.fill([](float x, float y, float z) {
        const float half = y < 14.f ? 0.f : std::min(3.f, (y - 14.f) * 0.6f);
        return std::abs(x - 25.f) < half && std::abs(z - 24.f) < half;
    });
    // grave mounds at their feet
    v.box(2, 13, 30, 31, 6, 14);
    v.box(16, 24, 30, 31, 11, 19);
    return v;
}

} // namespace Art
