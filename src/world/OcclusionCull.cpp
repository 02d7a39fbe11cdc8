#include "world/OcclusionCull.h"

#include <algorithm>

namespace
{

// Far beyond any quad of the view; coordinates are cut to it before they
// become cells, so that the conversions stay in range.
const float Far = 1048576.f;

inline int floorOf(float x)
{
    const int i = static_cast<int>(x);
    return i - static_cast<int>(static_cast<float>(i) > x);
}

inline int ceilOf(float x)
{
    const int i = static_cast<int>(x);
    return i + static_cast<int>(static_cast<float>(i) < x);
}

struct Rect
{
    float left, top, right, bottom;
};

/// The rectangle of the quad at `quad` (its first and third corners are
/// opposite), cut to the range where cells can be counted.
inline Rect rectOf(const sf::Vertex* quad)
{
    const sf::Vector2f a = quad[0].position, b = quad[2].position;
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (!(r.left > -Far && r.top > -Far && r.right < Far && r.bottom < Far))
        r = Rect{std::min(std::max(r.left, -Far), Far), std::min(std::max(r.top, -Far), Far),
                 std::min(std::max(r.right, -Far), Far), std::min(std::max(r.bottom, -Far), Far)};
    return r;
}

/// Bits first..last (0..63, first <= last) of a word.
inline std::uint64_t bitRange(int first, int last)
{
    return (~std::uint64_t(0) << first) & (~std::uint64_t(0) >> (63 - last));
}

} // namespace

inline OcclusionCull::Cells OcclusionCull::touchedBy(float left, float top, float right, float bottom)
{
    // Every cell the closed rectangle meets, cut to the view.
    return Cells{std::max(0, ceilOf(left) - 1), std::max(0, ceilOf(top) - 1), std::min(Width - 1, floorOf(right)),
                 std::min(Height - 1, floorOf(bottom))};
}

inline OcclusionCull::Cells OcclusionCull::insideOf(float left, float top, float right, float bottom)
{
    return Cells{std::max(0, ceilOf(left)), std::max(0, ceilOf(top)), std::min(Width - 1, floorOf(right) - 1),
                 std::min(Height - 1, floorOf(bottom) - 1)};
}

inline bool OcclusionCull::covered(const Cells& cells) const
{
    if (cells.left > cells.right || cells.top > cells.bottom)
        return true; // nothing of it is in view
    const int firstWord = cells.top >> 6, lastWord = cells.bottom >> 6;
    const std::uint64_t* column = &m_coverage[static_cast<std::size_t>(cells.left * Words)];
    if (firstWord == lastWord)
    {
        const std::uint64_t mask = bitRange(cells.top & 63, cells.bottom & 63);
        for (int x = cells.left; x <= cells.right; ++x, column += Words)
            if ((column[firstWord] & mask) != mask)
                return false;
        return true;
    }
    const std::uint64_t firstMask = bitRange(cells.top & 63, 63), lastMask = bitRange(0, cells.bottom & 63);
    for (int x = cells.left; x <= cells.right; ++x, column += Words)
    {
        if ((column[firstWord] & firstMask) != firstMask || (column[lastWord] & lastMask) != lastMask)
            return false;
        for (int w = firstWord + 1; w < lastWord; ++w)
            if (column[w] != ~std::uint64_t(0))
                return false;
    }
    return true;
}

inline void OcclusionCull::cover(const Cells& cells)
{
    if (cells.left > cells.right || cells.top > cells.bottom)
        return;
    // Word by word, each across the columns (column by column, the middle
    // words of a tall quad would become many small calls to memset).
    const int firstWord = cells.top >> 6, lastWord = cells.bottom >> 6;
    for (int w = firstWord; w <= lastWord; ++w)
    {
        const std::uint64_t mask = bitRange(w == firstWord ? cells.top & 63 : 0, w == lastWord ? cells.bottom & 63 : 63);
        std::uint64_t* word = &m_coverage[static_cast<std::size_t>(cells.left * Words + w)];
        for (int x = cells.left; x <= cells.right; ++x, word += Words)
            *word |= mask;
    }
}

void OcclusionCull::plan(const std::vector<sf::Vertex>& viewVertices, const std::vector<ViewBuilder::DrawItem>& viewItems)
{
    m_coverage.assign(static_cast<std::size_t>(Width * Words), 0);
    if (vertices.size() < viewVertices.size())
        vertices.resize(viewVertices.size());
    items.clear();
    blended.clear();
    quadsKept = 0;
    quadsCulled = 0;

    // Nearest first, since a quad's fate depends only on the quads drawn after
    // it. The kept quads are written backwards from the index where the view's
    // list ends, so each row's quads stay in their order and rows far to near.
    int out = static_cast<int>(viewVertices.size());
    for (auto item = viewItems.rbegin(); item != viewItems.rend(); ++item)
    {
        if (item->animation)
        {
            items.push_back(*item);
            blended.push_back(true);
            continue;
        }
        const int rowEnd = out;
        bool translucent = false;
        int sampleFirst = item->first + item->count; // first quad of the sample being looked at
        for (int v = item->first + item->count - 4; v >= item->first; v -= 4)
        {
            const sf::Vertex* quad = &viewVertices[static_cast<std::size_t>(v)];
            const Rect rect = rectOf(quad);
            if (v < sampleFirst)
            {
                // A sample's wall and floor quads share their left edge; behind
                // a near wall they usually go all together.
                sampleFirst = v;
                Rect sample = rect;
                while (sampleFirst > item->first &&
                       viewVertices[static_cast<std::size_t>(sampleFirst - 4)].position.x == quad[0].position.x)
                {
                    sampleFirst -= 4;
                    const Rect wall = rectOf(&viewVertices[static_cast<std::size_t>(sampleFirst)]);
                    sample.top = std::min(sample.top, wall.top);
                    sample.bottom = std::max(sample.bottom, wall.bottom);
                }
                if (sampleFirst < v && covered(touchedBy(sample.left, sample.top, sample.right, sample.bottom)))
                {
                    quadsCulled += (v - sampleFirst) / 4 + 1;
                    v = sampleFirst;
                    continue;
                }
            }
            if (covered(touchedBy(rect.left, rect.top, rect.right, rect.bottom)))
            {
                ++quadsCulled;
                continue;
            }
            ++quadsKept;
            out -= 4;
            sf::Vertex* kept = &vertices[static_cast<std::size_t>(out)];
            kept[0] = quad[0];
            kept[1] = quad[1];
            kept[2] = quad[2];
            kept[3] = quad[3];
            // The terrain program writes the vertex alpha unchanged, so only
            // full alpha hides what lies below (Shadow's alpha-16 walls never do).
            if (quad->color.a == 255)
                cover(insideOf(rect.left, rect.top, rect.right, rect.bottom));
            else
                translucent = true;
        }
        if (out < rowEnd)
        {
            items.push_back(ViewBuilder::DrawItem{out, rowEnd - out, nullptr});
            blended.push_back(translucent);
        }
    }
    std::reverse(items.begin(), items.end());
    std::reverse(blended.begin(), blended.end());
}
