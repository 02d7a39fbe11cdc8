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

// A row is first tested against the band of rows it spans once the row
// walked before it had all but one in this many of its quads left out: far
// rows behind a near wall. Where fewer go, working out the band costs more
// than it saves.
const int BandShare = 16;

// The coverage's vector reads rely on its allocation being aligned to 16.
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16, "coverage alignment");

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

/// The quad's first and third corners, (x0, y0, x2, y2). Each corner goes as
/// a double, which takes it straight into a vector register.
inline OcclusionCull::Edges cornersOf(const sf::Vertex* quad)
{
    typedef double Double2 __attribute__((vector_size(16)));
    double a, c;
    std::memcpy(&a, &quad[0].position, sizeof a);
    std::memcpy(&c, &quad[2].position, sizeof c);
    return reinterpret_cast<OcclusionCull::Edges>(Double2{a, c});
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

/// Each edge held to at most `highest` and to at least `lowest`, rounded down.
inline Int4 floorsOf(OcclusionCull::Edges edges, OcclusionCull::Edges highest, OcclusionCull::Edges lowest)
{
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

/// A word's bits from the one for `cell` on (a cell's bit in its word is
/// its row, or column, modulo 64).
inline std::uint64_t fromBit(int cell)
{
    return ~std::uint64_t(0) << (cell & 63);
}

/// A word's bits up to the one for `cell`.
inline std::uint64_t toBit(int cell)
{
    return ~std::uint64_t(0) >> (63 - (cell & 63));
}

} // namespace

inline OcclusionCull::Cells OcclusionCull::touchedBy(Edges edges) const
{
    // Every cell the closed rectangle meets, cut to the view: from ceil(left) - 1
    // to floor(right), where ceil(left) - 1 = -floor(-left) - 1 = ~floor(-left).
    // Holding -left to at most -1 first keeps the left cell at 0 or more, and
    // so on for each edge.
    const Int4 floors = floorsOf(edges, m_touchedLimit, m_farLimit);
    const Int4 cells = floors ^ Int4{-1, -1, 0, 0};
    return Cells{cells[0], cells[1], cells[2], cells[3]};
}

inline OcclusionCull::Cells OcclusionCull::insideOf(Edges edges) const
{
    // Every cell wholly inside, cut to the view: from ceil(left) = -floor(-left)
    // to floor(right) - 1.
    const Int4 floors = floorsOf(edges, m_insideLimit, m_farLimit);
    const Int4 cells = (floors ^ Int4{-1, -1, 0, 0}) + Int4{1, 1, -1, -1};
    return Cells{cells[0], cells[1], cells[2], cells[3]};
}

namespace
{

/// Whether a column's words `first`..`last` hold every cell from the top row's
/// bit in the first word (`fromTop` marks it and those below) to the bottom
/// row's in the last (`toBottom`); the words between must be whole.
inline bool wholeBetween(const std::uint64_t* words, int first, int last, std::uint64_t fromTop, std::uint64_t toBottom)
{
    if ((words[first] & fromTop) != fromTop || (words[last] & toBottom) != toBottom)
        return false;
    for (int w = first + 1; w < last; ++w)
        if (words[w] != ~std::uint64_t(0))
            return false;
    return true;
}

} // namespace

inline bool OcclusionCull::covered(const Cells& cells) const
{
    if (cells.empty())
        return true; // nothing of it is in view
    const int firstWord = cells.top >> 6;
    if (firstWord != cells.bottom >> 6)
        return coveredAcrossWords(cells);
    // The first column alone, the rest two at a time.
    const std::uint64_t fromTop = fromBit(cells.top);
    const std::uint64_t mask = fromTop & toBit(cells.bottom);
    const std::uint64_t* column = &m_coverage[static_cast<std::size_t>(cells.left * Words + firstWord)];
    if ((column[0] & mask) != mask)
        return false;
    int x = cells.left + 1;
    for (column += Words; x < cells.right; x += 2, column += 2 * Words)
        if ((column[0] & column[Words] & mask) != mask)
            return false;
    return x > cells.right || (column[0] & mask) == mask;
}

bool OcclusionCull::coveredAcrossWords(const Cells& cells) const
{
    // The first column alone, as a quad that shows usually does so there;
    // then all columns ANDed together, which for a tall quad costs less than
    // testing them one by one. Out of line: kept apart, the one-word test
    // above keeps its values in registers.
    const int firstWord = cells.top >> 6, lastWord = cells.bottom >> 6;
    const std::uint64_t fromTop = fromBit(cells.top);
    const std::uint64_t toBottom = toBit(cells.bottom);
    const std::uint64_t* column = &m_coverage[static_cast<std::size_t>(cells.left * Words)];
    if (!wholeBetween(column, firstWord, lastWord, fromTop, toBottom))
        return false;
    std::uint64_t words[Words];
    coveredInEvery(cells, words);
    return wholeBetween(words, firstWord, lastWord, fromTop, toBottom);
}

inline void OcclusionCull::coveredInEvery(const Cells& cells, std::uint64_t* words) const
{
    // A column at a time, two words to a vector: for a tall quad cheaper than
    // word by word, and the same on x86-64 and ARM. A quad within two pairs
    // of words reads those (and fills only those four words), any other all
    // four pairs. Columns start on 64 bytes and pairs on 16 within the
    // allocation, which is aligned to 16, so the pairs are read as aligned
    // vectors: the AND then takes them straight from memory.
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
            const Word2* pair = static_cast<const Word2*>(__builtin_assume_aligned(column + first, 16));
            a &= pair[0];
            b &= pair[1];
        }
        std::memcpy(&words[first], &a, sizeof a);
        std::memcpy(&words[first + 2], &b, sizeof b);
        return;
    }
    Word2 a = ~Word2{}, b = a, c = a, d = a;
    for (int x = cells.left; x <= cells.right; ++x, column += Words)
    {
        const Word2* pair = static_cast<const Word2*>(__builtin_assume_aligned(column, 16));
        a &= pair[0];
        b &= pair[1];
        c &= pair[2];
        d &= pair[3];
    }
    std::memcpy(&words[0], &a, sizeof a);
    std::memcpy(&words[2], &b, sizeof b);
    std::memcpy(&words[4], &c, sizeof c);
    std::memcpy(&words[6], &d, sizeof d);
}

inline OcclusionCull::Rows OcclusionCull::openRows(const Cells& cells) const
{
    Rows rows{Height, -1};
    if (cells.empty())
        return rows; // nothing of it is in view
    // A row is open where some column of the quad has an open cell in it.
    std::uint64_t covered[Words];
    coveredInEvery(cells, covered);
    const int firstWord = cells.top >> 6, lastWord = cells.bottom >> 6;
    // The quad's rows in its first word and in its last; the words between are whole.
    const std::uint64_t fromTop = fromBit(cells.top);
    const std::uint64_t toBottom = toBit(cells.bottom);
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
    if (cells.empty())
        return;
    const int firstWord = cells.top >> 6, lastWord = cells.bottom >> 6;
    const std::uint64_t fromTop = fromBit(cells.top);
    const std::uint64_t toBottom = toBit(cells.bottom);
    std::uint64_t* column = &m_coverage[static_cast<std::size_t>(cells.left * Words)];
    // Most quads lie within one word or two; two columns an iteration, as the
    // loop's own steps were most of it.
    if (firstWord == lastWord)
    {
        const std::uint64_t mask = fromTop & toBottom;
#pragma GCC unroll 2
        for (int x = cells.left; x <= cells.right; ++x, column += Words)
            column[firstWord] |= mask;
        return;
    }
    if (lastWord == firstWord + 1)
    {
#pragma GCC unroll 2
        for (int x = cells.left; x <= cells.right; ++x, column += Words)
        {
            column[firstWord] |= fromTop;
            column[lastWord] |= toBottom;
        }
        return;
    }
    // Taller: word by word, each across the columns (column by column, the
    // middle words would become many small calls to memset).
    std::uint64_t mask = fromTop;
    for (int w = firstWord; w <= lastWord; ++w, mask = ~std::uint64_t(0))
    {
        if (w == lastWord)
            mask &= toBottom;
        std::uint64_t* word = column + w;
#pragma GCC unroll 2
        for (int x = cells.left; x <= cells.right; ++x, word += Words)
            *word |= mask;
    }
}

inline OcclusionCull::Cells OcclusionCull::touchedByCorners(Edges least, Edges most) const
{
    return touchedBy(Edges{-std::min(least[0], least[2]), -std::min(least[1], least[3]), std::max(most[0], most[2]),
                           std::max(most[1], most[3])});
}

OcclusionCull::Cells OcclusionCull::bandOf(const sf::Vertex* view, int first, int end) const
{
    // Each quad's first and third corners, (x0, y0, x2, y2), the lowest and
    // highest of each. A corner that is not a number stands for the whole
    // view, as it does for touchedBy: it leaves the sum not a number.
    Edges low = {Far, Far, Far, Far}, high = -low, sum = {};
#pragma GCC unroll 2
    for (const sf::Vertex* quad = view + first; quad < view + end; quad += 4)
    {
        const Edges corners = cornersOf(quad);
        low = low < corners ? low : corners;
        high = high > corners ? high : corners;
        sum += corners;
    }
    if (sum[0] != sum[0] || sum[1] != sum[1] || sum[2] != sum[2] || sum[3] != sum[3])
        return Cells{0, 0, Width - 1, Height - 1};
    return touchedByCorners(low, high);
}

void OcclusionCull::fillBand(const Cells& band)
{
    // Cells only ever become covered, so a column covered in every row of a
    // band is covered in every row of any band within it: the bits found for
    // the last band stay true when this one lies within its rows, and only
    // the open columns need a look.
    bool changed = band.top < m_bandCells.top || band.bottom > m_bandCells.bottom;
    if (changed)
        std::memset(m_band, 0, sizeof m_band);
    m_bandCells = band;
    const int firstWord = band.top >> 6, lastWord = band.bottom >> 6;
    // The rows above the top in the first word and below the bottom in the
    // last count as covered; in a band within one word, both.
    std::uint64_t notTop = ~fromBit(band.top);
    std::uint64_t notBottom = ~toBit(band.bottom);
    if (firstWord == lastWord)
        notTop = notBottom = notTop | notBottom;
    for (int w = band.left >> 6; w <= band.right >> 6; ++w)
    {
        std::uint64_t open = ~m_band[w];
        if (w == band.left >> 6)
            open &= fromBit(band.left);
        if (w == band.right >> 6)
            open &= toBit(band.right);
        for (; open; open &= open - 1)
        {
            const int x = w * 64 + __builtin_ctzll(open);
            const std::uint64_t* column = &m_coverage[static_cast<std::size_t>(x * Words)];
            std::uint64_t all = (column[firstWord] | notTop) & (column[lastWord] | notBottom);
            for (int k = firstWord + 1; k < lastWord; ++k)
                all &= column[k];
            if (all == ~std::uint64_t(0))
            {
                m_band[w] |= open & (0 - open);
                changed = true;
            }
        }
    }
    if (changed)
        fillRuns();
}

void OcclusionCull::fillRuns()
{
    // Columns a..b held: a quad touches only these columns when its left edge
    // lies beyond a and its right edge short of b + 1; at the view's edges
    // the columns it touches are cut to the view, so there any edge will do.
    const Run none = {Far, -Far};
    for (Run& run : m_runs)
        run = none;
    const auto held = [this](int x) { return ((m_band[x >> 6] >> (x & 63)) & 1) != 0; };
    for (int x = 0; x < Width; ++x)
    {
        if (!held(x))
            continue;
        const int a = x;
        while (x + 1 < Width && held(x + 1))
            ++x;
        const Run run = {a == 0 ? -Far : static_cast<float>(a), x == Width - 1 ? Far : static_cast<float>(x + 1)};
        for (int k = a; k <= x; ++k)
            m_runs[k] = run;
    }
}

bool OcclusionCull::walkBand(const sf::Vertex* view, int first, int end, Cells& spanned)
{
    // A quad goes when its corners (x0, y0, x2, y2) lie strictly within a
    // run's x range and the band's rows: every cell it touches is then held.
    // Walked last first, the row's samples come in from its two ends by
    // turns, so the bounds of the last two runs are kept at hand.
    const float top = m_bandCells.top == 0 ? -Far : static_cast<float>(m_bandCells.top);
    const float bottom = m_bandCells.bottom == Height - 1 ? Far : static_cast<float>(m_bandCells.bottom + 1);
    const Edges never = {Far, Far, Far, Far}; // bounds nothing lies within
    Edges low[2] = {never, never}, high[2] = {-never, -never};
    Edges least = {Far, Far, Far, Far}, most = -least;
    bool translucent = false;
    int walked = 0; // quads left to walkQuads
    for (int v = end - 4; v >= first; v -= 4)
    {
        const Edges corners = cornersOf(view + v);
        least = least < corners ? least : corners;
        most = most > corners ? most : corners;
        // Not a number compares false: such a quad is left to walkQuads.
        const auto within = [&corners](Edges lowest, Edges highest) {
            typedef long long Long2 __attribute__((vector_size(16)));
            const Long2 inside = reinterpret_cast<Long2>((lowest < corners) & (corners < highest));
            return (inside[0] & inside[1]) == -1;
        };
        if (within(low[0], high[0]))
            continue;
        if (within(low[1], high[1]))
        {
            std::swap(low[0], low[1]);
            std::swap(high[0], high[1]);
            continue;
        }
        float at = corners[0] > 0.f ? corners[0] : 0.f;
        at = at < Width - 1.f ? at : Width - 1.f;
        const Run& run = m_runs[static_cast<int>(at)];
        low[1] = low[0];
        high[1] = high[0];
        low[0] = Edges{run.start, top, run.start, top};
        high[0] = Edges{run.end, bottom, run.end, bottom};
        if (!within(low[0], high[0]))
        {
            translucent |= walkQuads(view, v, v + 4);
            ++walked;
        }
    }
    quadsCulled += (end - first) / 4 - walked;
    spanned = touchedByCorners(least, most);
    return translucent;
}

bool OcclusionCull::walkQuads(const sf::Vertex* view, int first, int end)
{
    bool translucent = false;
    int sampleFirst = end; // first quad of the sample being looked at
    int misses = 0;        // samples in a row found visible when tested together
    // Counted here and added to the members once: through them each quad
    // would be read and written back.
    int culledVertices = 0, cut = 0;
    sf::Vertex* const out = vertices.data() + m_out; // the kept quads go below it, last first
    sf::Vertex* kept = out;
    for (int v = end - 4; v >= first; v -= 4)
    {
        const sf::Vertex* quad = view + v;
        const Edges rect = edgesOf(quad);
        if (v < sampleFirst && misses < GroupMisses)
        {
            // A sample's wall and floor quads share their left edge; behind
            // a near wall they usually go all together.
            sampleFirst = v;
            Edges sample = rect;
            while (sampleFirst > first && view[sampleFirst - 4].position.x == quad[0].position.x)
            {
                sampleFirst -= 4;
                sample = around(sample, edgesOf(view + sampleFirst));
            }
            if (sampleFirst < v)
            {
                if (covered(touchedBy(sample)))
                {
                    culledVertices += v - sampleFirst + 4;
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
            culledVertices += 4;
            continue;
        }
        kept -= 4;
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
            ++cut;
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
    const int sent = static_cast<int>(out - kept);
    m_out -= sent;
    quadsKept += sent / 4;
    quadsCulled += culledVertices / 4;
    quadsCut += cut;
    return translucent;
}

void OcclusionCull::plan(const std::vector<sf::Vertex>& viewVertices, const std::vector<ViewBuilder::DrawItem>& viewItems)
{
    m_coverage.assign(static_cast<std::size_t>(Width * Words), 0);
    m_bandCells = Cells{0, Height, -1, -1}; // no rows: the first band is worked out afresh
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
    m_out = static_cast<int>(viewVertices.size());
    const sf::Vertex* view = viewVertices.data();
    const Cells none = {0, 0, -1, -1};
    bool hidden = false;  // the last row had nearly all its quads left out
    Cells spanned = none; // the cells around the last row's quads, when walkBand found them
    for (auto item = viewItems.rbegin(); item != viewItems.rend(); ++item)
    {
        if (item->animation)
        {
            items.push_back(*item);
            blended.push_back(true);
            continue;
        }
        const int rowEnd = m_out, culled = quadsCulled;
        const int first = item->first, end = item->first + item->count;
        bool translucent = false;
        if (hidden)
        {
            // Behind a nearer row that hid nearly everything, this one most
            // likely goes too: its quads are first tested against the columns
            // covered in every one of the rows it spans, or, after a row
            // tested that way, the rows that one spanned (a farther row mostly
            // lies within them; a quad outside is tested on its own). A row
            // wholly out of view goes at once.
            const Cells band = spanned.empty() ? bandOf(view, first, end) : spanned;
            spanned = none;
            if (band.empty())
                quadsCulled += item->count / 4;
            else
            {
                fillBand(band);
                translucent = walkBand(view, first, end, spanned);
            }
        }
        else
        {
            translucent = walkQuads(view, first, end);
            spanned = none;
        }
        hidden = (quadsCulled - culled) * BandShare >= item->count / 4 * (BandShare - 1);
        if (m_out < rowEnd)
        {
            items.push_back(ViewBuilder::DrawItem{m_out, rowEnd - m_out, nullptr});
            blended.push_back(translucent);
        }
    }
    std::reverse(items.begin(), items.end());
    std::reverse(blended.begin(), blended.end());
}
