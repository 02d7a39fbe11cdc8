#include "world/OcclusionCull.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{

// Quads at least this many cells tall are cut to the rows that can show
// (near walls, of which a strip at the top often shows). Finding those rows
// costs a pass over all of the quad's cells; for shorter quads the saving in
// filling would not pay for it.
const int TallRows = 32;

// A row stops testing its samples as a whole once this many in a row have
// turned out visible: where they do (rows in front, Shadow's see-through
// walls) the test is wasted. What is sent stays the same, as a sample left
// out as a whole is also left out quad by quad.
const int GroupMisses = 4;

// Far beyond any quad of the view; edges are cut to it before they become
// cells, so that the conversions stay in range.
const float Far = 1048576.f;

// A rectangle goes as its edges (-left, -top, right, bottom) in one vector of
// four numbers (GCC's vector extension: one SIMD register on x86-64 and ARM
// alike): the rectangle around two is then the greater of each of their four
// numbers, and each edge becomes a cell by the same rounding down. This runs
// for every quad of the view, and one number at a time the conversions were a
// third of the stage.
typedef int Int4 __attribute__((vector_size(16)));

/// The rectangle around two.
inline OcclusionCull::Edges around(OcclusionCull::Edges p, OcclusionCull::Edges q)
{
    return p > q ? p : q;
}

/// The edges of the quad at `quad` (its first and third corners are opposite).
inline OcclusionCull::Edges edgesOf(const sf::Vertex* quad)
{
    typedef float Float2 __attribute__((vector_size(8)));
    Float2 a, c;
    std::memcpy(&a, &quad[0].position, sizeof a);
    std::memcpy(&c, &quad[2].position, sizeof c);
    const OcclusionCull::Edges signs = {-1.f, -1.f, 1.f, 1.f};
    return around(__builtin_shufflevector(a, a, 0, 1, 0, 1) * signs, __builtin_shufflevector(c, c, 0, 1, 0, 1) * signs);
}

/// Each edge held to at most `highest` (and to at least -Far), rounded down.
inline Int4 floorsOf(OcclusionCull::Edges edges, OcclusionCull::Edges highest)
{
    const OcclusionCull::Edges lowest = {-Far, -Far, -Far, -Far};
    OcclusionCull::Edges x = edges < highest ? edges : highest;
    x = x > lowest ? x : lowest;
    const Int4 truncated = __builtin_convertvector(x, Int4);
    // Truncation rounds negative numbers up: take one back there (a true
    // comparison is all ones, that is -1).
    return truncated + (__builtin_convertvector(truncated, OcclusionCull::Edges) > x);
}

/// Whether the quad's four corners carry the same colour and texture
/// coordinates, so that any part of it fills its pixels as the whole does.
inline bool flat(const sf::Vertex* quad)
{
    // The colour and the texture coordinates lie side by side after the position.
    static_assert(offsetof(sf::Vertex, texCoords) == offsetof(sf::Vertex, color) + sizeof(sf::Color), "vertex layout");
    const std::size_t size = sizeof(sf::Color) + sizeof(sf::Vector2f);
    return std::memcmp(&quad[1].color, &quad[0].color, size) == 0 && std::memcmp(&quad[2].color, &quad[0].color, size) == 0 &&
           std::memcmp(&quad[3].color, &quad[0].color, size) == 0;
}

/// Bits first..last (0..63, first <= last) of a word.
inline std::uint64_t bitRange(int first, int last)
{
    return (~std::uint64_t(0) << first) & (~std::uint64_t(0) >> (63 - last));
}

} // namespace

inline OcclusionCull::Cells OcclusionCull::touchedBy(Edges edges)
{
    // Every cell the closed rectangle meets, cut to the view: from ceil(left) - 1
    // to floor(right), where ceil(left) - 1 = -floor(-left) - 1 = ~floor(-left).
    // Holding -left to at most -1 first keeps the left cell at 0 or more, and
    // so on for each edge.
    const Int4 floors = floorsOf(edges, Edges{-1.f, -1.f, Width - 1.f, Height - 1.f});
    const Int4 cells = floors ^ Int4{-1, -1, 0, 0};
    return Cells{cells[0], cells[1], cells[2], cells[3]};
}

inline OcclusionCull::Cells OcclusionCull::insideOf(Edges edges)
{
    // Every cell wholly inside, cut to the view: from ceil(left) = -floor(-left)
    // to floor(right) - 1.
    const Int4 floors = floorsOf(edges, Edges{0.f, 0.f, float(Width), float(Height)});
    const Int4 cells = (floors ^ Int4{-1, -1, 0, 0}) + Int4{1, 1, -1, -1};
    return Cells{cells[0], cells[1], cells[2], cells[3]};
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

inline void OcclusionCull::coveredInEvery(const Cells& cells, std::uint64_t* words) const
{
    // A column at a time, two words to a vector: for a tall quad cheaper than
    // word by word, and the same on x86-64 and ARM. A quad within two pairs
    // of words reads those (and fills only those four words), any other all
    // four pairs.
    typedef std::uint64_t Word2 __attribute__((vector_size(16)));
    const std::uint64_t* column = &m_coverage[static_cast<std::size_t>(cells.left * Words)];
    const int firstPair = std::min(cells.top >> 7, Words / 2 - 2);
    if ((cells.bottom >> 7) <= firstPair + 1)
    {
        const int first = 2 * firstPair;
        Word2 a = ~Word2{}, b = a;
        // Two columns an iteration: the loop's own steps were half of it.
#pragma GCC unroll 2
        for (int x = cells.left; x <= cells.right; ++x, column += Words)
        {
            Word2 p, q;
            std::memcpy(&p, column + first, sizeof p);
            std::memcpy(&q, column + first + 2, sizeof q);
            a &= p;
            b &= q;
        }
        std::memcpy(&words[first], &a, sizeof a);
        std::memcpy(&words[first + 2], &b, sizeof b);
        return;
    }
    Word2 a = ~Word2{}, b = a, c = a, d = a;
    for (int x = cells.left; x <= cells.right; ++x, column += Words)
    {
        Word2 p, q, r, t;
        std::memcpy(&p, column, sizeof p);
        std::memcpy(&q, column + 2, sizeof q);
        std::memcpy(&r, column + 4, sizeof r);
        std::memcpy(&t, column + 6, sizeof t);
        a &= p;
        b &= q;
        c &= r;
        d &= t;
    }
    std::memcpy(&words[0], &a, sizeof a);
    std::memcpy(&words[2], &b, sizeof b);
    std::memcpy(&words[4], &c, sizeof c);
    std::memcpy(&words[6], &d, sizeof d);
}

inline OcclusionCull::Rows OcclusionCull::openRows(const Cells& cells) const
{
    Rows rows{Height, -1};
    if (cells.left > cells.right || cells.top > cells.bottom)
        return rows; // nothing of it is in view
    // A row is open where some column of the quad has an open cell in it.
    std::uint64_t covered[Words];
    coveredInEvery(cells, covered);
    const int firstWord = cells.top >> 6, lastWord = cells.bottom >> 6;
    // The quad's rows in its first word and in its last; the words between are whole.
    const std::uint64_t fromTop = ~std::uint64_t(0) << (cells.top & 63);
    const std::uint64_t toBottom = ~std::uint64_t(0) >> (63 - (cells.bottom & 63));
    // The first open row from the top; then the last from the bottom, which
    // is in the first one's word at the latest.
    int w = firstWord;
    std::uint64_t open = ~covered[w] & fromTop & (w == lastWord ? toBottom : ~std::uint64_t(0));
    while (!open && w < lastWord)
    {
        ++w;
        open = ~covered[w] & (w == lastWord ? toBottom : ~std::uint64_t(0));
    }
    if (!open)
        return rows;
    rows.first = w * 64 + __builtin_ctzll(open);
    for (int v = lastWord; v > w; --v)
    {
        const std::uint64_t last = ~covered[v] & (v == lastWord ? toBottom : ~std::uint64_t(0));
        if (last)
        {
            rows.last = v * 64 + 63 - __builtin_clzll(last);
            return rows;
        }
    }
    rows.last = w * 64 + 63 - __builtin_clzll(open);
    return rows;
}

inline void OcclusionCull::cover(const Cells& cells)
{
    if (cells.left > cells.right || cells.top > cells.bottom)
        return;
    // Word by word, each across the columns (column by column, the middle
    // words of a tall quad would become many small calls to memset). The
    // first word's mask starts at the top row, the last word's ends at the
    // bottom row, the others are whole.
    const int firstWord = cells.top >> 6, lastWord = cells.bottom >> 6;
    std::uint64_t mask = ~std::uint64_t(0) << (cells.top & 63);
    for (int w = firstWord; w <= lastWord; ++w, mask = ~std::uint64_t(0))
    {
        if (w == lastWord)
            mask &= ~std::uint64_t(0) >> (63 - (cells.bottom & 63));
        std::uint64_t* word = &m_coverage[static_cast<std::size_t>(cells.left * Words + w)];
        // Two columns an iteration: the loop's own steps were most of it.
#pragma GCC unroll 2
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
    quadsCut = 0;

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
        int misses = 0;                              // samples in a row found visible when tested together
        for (int v = item->first + item->count - 4; v >= item->first; v -= 4)
        {
            const sf::Vertex* quad = &viewVertices[static_cast<std::size_t>(v)];
            const Edges rect = edgesOf(quad);
            if (v < sampleFirst && misses < GroupMisses)
            {
                // A sample's wall and floor quads share their left edge; behind
                // a near wall they usually go all together.
                sampleFirst = v;
                Edges sample = rect;
                while (sampleFirst > item->first &&
                       viewVertices[static_cast<std::size_t>(sampleFirst - 4)].position.x == quad[0].position.x)
                {
                    sampleFirst -= 4;
                    sample = around(sample, edgesOf(&viewVertices[static_cast<std::size_t>(sampleFirst)]));
                }
                if (sampleFirst < v)
                {
                    if (covered(touchedBy(sample)))
                    {
                        quadsCulled += (v - sampleFirst) / 4 + 1;
                        v = sampleFirst;
                        misses = 0;
                        continue;
                    }
                    ++misses;
                }
            }
            // A tall quad is cut to its open rows; a short one goes whole or not at all.
            const Cells touched = touchedBy(rect);
            const bool tall = touched.bottom - touched.top >= TallRows;
            const Rows open = tall ? openRows(touched) : Rows{touched.top, touched.bottom};
            if (tall ? open.first > open.last : covered(touched))
            {
                ++quadsCulled;
                continue;
            }
            ++quadsKept;
            out -= 4;
            sf::Vertex* kept = &vertices[static_cast<std::size_t>(out)];
            std::memcpy(kept, quad, 4 * sizeof(sf::Vertex));
            if (tall && (open.first > touched.top || open.last < touched.bottom) && flat(quad))
            {
                // Above the first open row and below the last, every cell the
                // quad touches is painted over later, so it is cut there: on
                // whole cells, where no pixel centre or sample lies. Its colour
                // and texture coordinates are the same at all four corners, so
                // what remains fills its pixels exactly as the whole quad did.
                const float top = std::max(-rect[1], static_cast<float>(open.first));
                const float bottom = std::min(rect[3], static_cast<float>(open.last + 1));
                const bool downwards = quad[0].position.y <= quad[2].position.y; // Chaos can turn a ground quad over
                kept[0].position.y = kept[1].position.y = downwards ? top : bottom;
                kept[2].position.y = kept[3].position.y = downwards ? bottom : top;
                ++quadsCut;
            }
            // The terrain program writes the vertex alpha unchanged, so only
            // full alpha hides what lies below (Shadow's alpha-16 walls never do).
            if (quad->color.a != 255)
            {
                translucent = true;
                continue;
            }
            // Outside the open rows every cell is covered already.
            Cells inside = insideOf(rect);
            inside.top = std::max(inside.top, open.first);
            inside.bottom = std::min(inside.bottom, open.last);
            cover(inside);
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
