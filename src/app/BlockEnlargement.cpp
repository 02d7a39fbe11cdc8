/*
 * Enlarges a picture of 4 bytes a pixel using weights worked out beforehand. enlarge is
 * enlargeBand over the whole height; enlargeBand has taps rebuild the weights when a size changes,
 * then splits the band between a helper thread and the calling one. Each thread runs enlargeRows,
 * which widens source rows through across and mixes them downwards. The threads only read the
 * weights and each writes its own Part and its own target rows, so they need no lock. Two calls at
 * once on one object would share the Parts and must not happen.
 */
#include "app/BlockEnlargement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{

constexpr std::uint32_t One = 1u << BlockEnlargement::WeightBits;

} // namespace

float BlockEnlargement::blockWidth(float scale)
{
    return std::max(1.f, std::floor(scale));
}

std::vector<BlockEnlargement::Tap> BlockEnlargement::taps(unsigned length, unsigned source)
{
    const double block = blockWidth(static_cast<float>(length) / static_cast<float>(source));
    // How far from a source pixel's centre, in source pixels, it is still read alone. Block 2
    // gives 0.25; block 1 gives 0, which leaves plain linear mixing.
    const double edge = 0.5 - 0.5 / block;
    std::vector<Tap> out(length);
    for (unsigned p = 0; p < length; ++p)
    {
        // The pixel's centre in the source; within a block's middle it reads
        // its source pixel's centre, and across the seam the mix runs over
        // one target pixel's width instead of the whole source pixel.
        const double texel = (p + 0.5) * source / length;
        const double offset = texel - std::floor(texel) - 0.5;
        // Enlarging 2 pixels to 5 gives block 2 and edge 0.25: target pixel 1 has texel 0.6 and
        // place 0, a pure copy; pixel 2 has texel 1.0 and place 0.5, half of each source pixel.
        const double place = std::floor(texel) + (offset - std::clamp(offset, -edge, edge)) * block;
        const double first = std::floor(place);
        const auto clamped = [&](double i) {
            return static_cast<unsigned>(std::clamp(i, 0.0, static_cast<double>(source - 1)));
        };
        auto weight = static_cast<std::uint32_t>(std::lround((place - first) * One));
        Tap tap{clamped(first), clamped(first + 1), weight};
        // A weight rounded up to One would not fit the 16-bit lanes of enlargeRows, so it becomes
        // the second pixel alone.
        if (tap.weight == One)
            tap = Tap{tap.second, tap.second, 0};
        // At the picture's ends both reads clamp to one pixel, and weight 0 sends them down the
        // copying path.
        if (tap.first == tap.second)
            tap.weight = 0;
        out[p] = tap;
    }
    return out;
}

void BlockEnlargement::across(const std::uint8_t* source, unsigned row, std::uint16_t* wide) const
{
    constexpr int drop = WeightBits - FractionBits;
    constexpr std::uint32_t half = 1u << (drop - 1);
    const std::uint8_t* line = source + static_cast<std::size_t>(row) * m_source.x * 4;
    for (unsigned x = 0; x < m_target.x; ++x)
    {
        const Tap& t = m_columns[x];
        const std::uint8_t* a = line + t.first * 4;
        std::uint16_t* out = wide + x * 4;
        if (t.weight == 0)
        {
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint16_t>(a[c] << FractionBits);
            continue;
        }
        const std::uint8_t* b = line + t.second * 4;
        // The sum is at most 255 * 65536 + 128, so 32 bits suffice. Levels 100 and 200 at weight
        // 32768 give 38400, which is 150 with 8 bits of fraction.
        for (int c = 0; c < 4; ++c)
            out[c] = static_cast<std::uint16_t>((a[c] * (One - t.weight) + b[c] * t.weight + half) >> drop);
    }
}

void BlockEnlargement::enlarge(const std::uint8_t* source, sf::Vector2u sourceSize, std::uint8_t* target,
                               sf::Vector2u targetSize, std::size_t rowBytes, bool turnOver)
{
    enlargeBand(source, sourceSize, targetSize, 0, targetSize.y, target, rowBytes, turnOver);
}

void BlockEnlargement::enlargeBand(const std::uint8_t* source, sf::Vector2u sourceSize, sf::Vector2u targetSize,
                                   unsigned from, unsigned to, std::uint8_t* band, std::size_t rowBytes, bool turnOver)
{
    if (sourceSize != m_source || targetSize != m_target)
    {
        m_source = sourceSize;
        m_target = targetSize;
        m_columns = taps(targetSize.x, sourceSize.x);
        m_rows = taps(targetSize.y, sourceSize.y);
        for (Part& part : m_parts)
            for (auto& wide : part.wide)
                wide.assign(static_cast<std::size_t>(targetSize.x) * 4, 0);
    }
    const Rows rows{source, band, from, rowBytes, turnOver};
    // The band's rows in the source's order, where each part reads its rows upwards.
    const unsigned low = turnOver ? targetSize.y - to : from, high = turnOver ? targetSize.y - from : to;
    // With 10 target rows turned over, band rows 0 to 4 are rows 6 to 10 here, halved at 8.
    const unsigned middle = low + (high - low) / 2;
    std::thread helper([&] { enlargeRows(rows, low, middle, m_parts[0]); });
    enlargeRows(rows, middle, high, m_parts[1]);
    // The helper works on this call's locals and the caller's buffers, so it must end before the
    // return.
    helper.join();
}

void BlockEnlargement::enlargeRows(const Rows& rows, unsigned from, unsigned to, Part& part) const
{
    // A new picture, or band of it: no row enlarged across is still good.
    part.wideRow[0] = part.wideRow[1] = -1;
    const std::size_t channels = static_cast<std::size_t>(m_target.x) * 4;
    const auto wideRow = [&](unsigned row) -> const std::uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (part.wideRow[k] == static_cast<int>(row))
                return part.wide[k].data();
        // Rows are read in order: the slot of the lower row is the one to reuse.
        const int k = part.wideRow[0] < part.wideRow[1] ? 0 : 1;
        across(rows.source, row, part.wide[k].data());
        part.wideRow[k] = static_cast<int>(row);
        return part.wide[k].data();
    };
    const Tap* last = nullptr;
    const std::uint8_t* lastOut = nullptr;
    for (unsigned y = from; y < to; ++y)
    {
        const Tap& t = m_rows[y];
        std::uint8_t* out = rows.band + ((rows.turnOver ? m_target.y - 1 - y : y) - rows.first) * rows.rowBytes;
        // lastOut stays at the row that was worked out, since the copies after it are identical.
        if (last && last->first == t.first && last->second == t.second && last->weight == t.weight)
        {
            std::memcpy(out, lastOut, channels);
            continue;
        }
        last = &t;
        lastOut = out;
        const std::uint16_t* a = wideRow(t.first);
        constexpr std::uint16_t half = 1u << (FractionBits - 1);
        if (t.weight == 0)
        {
            for (std::size_t k = 0; k < channels; ++k)
                out[k] = static_cast<std::uint8_t>((a[k] + half) >> FractionBits);
            continue;
        }
        // A nonzero weight means second is first + 1, so fetching it never overwrites the slot
        // that a points into.
        const std::uint16_t* b = wideRow(t.second);
        // Both weights lie between 1 and 65535 here.
        const auto wa = static_cast<std::uint16_t>(One - t.weight), wb = static_cast<std::uint16_t>(t.weight);
        for (std::size_t k = 0; k < channels; ++k)
        {
            // The sum is at most 65280, so adding half still fits 16 bits. 25600 and 51200 at
            // weight 32768 give 12800 + 25600 = 38400, written as 150.
            const auto mixed = static_cast<std::uint16_t>(((static_cast<std::uint32_t>(a[k]) * wa) >> 16) +
                                                          ((static_cast<std::uint32_t>(b[k]) * wb) >> 16));
            out[k] = static_cast<std::uint8_t>((mixed + half) >> FractionBits);
        }
    }
}
