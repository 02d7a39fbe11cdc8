// The occlusion cull.
//
// The idea: walking the view nearest first, a row quad is left out when every
// cell it touches is already painted in full by opaque row quads drawn after
// it (a tall one is cut to the rows where some cell is still open), while
// sprites and translucent quads are always sent and cover nothing. Coverage is
// kept cell by cell, not as one covered height per screen column, because a
// column's covered cells need not be one run up from the bottom here: Chaos's
// waves lift floors and leave gaps between the rows, and Shadow's translucent
// walls cover nothing behind them, so holes open at any height.
//
// Words used below:
//   cell    one pixel of the 640 x 400 view (a 2 x 2 block at 1280 x 800); a
//           quad touches the cells its closed rectangle meets and covers
//           those wholly inside it
//   word    64 bits of a bit set: in the coverage grid 64 rows of one column,
//           in the held band 64 columns
//   sample  the quads of a row that share a left edge (a wall and its floor),
//           tested together before they are tested one by one
//   band    the rows a row's quads span; the held band is the columns covered
//           in every one of them
//   run     columns side by side that the held band holds, as the x range a
//           quad's edges must lie strictly within
//   open    a cell not yet covered; a row is open for a quad where one of its
//           cells within the quad's columns is
//   tall    a quad touching more than TallRows rows of cells: only those are
//           cut to their open rows
#include "world/OcclusionCull.h"

#include "world/DrawingSpace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>

namespace
{

const int Width = DrawingSpace::Width;
const int Height = DrawingSpace::Height;
const int WordsPerColumn = 8;   // the 400 rows, padded to whole vectors of two words
const float Far = 1048576.f;    // beyond any quad of the view: edges are cut to it before they become cells

// Quads that touch more than this many rows of cells are cut to the rows
// that can show. Finding those rows costs a pass over the quad's cells, but
// on a rasteriser on the CPU every row left out saves filling all of the
// quad's columns, with every sample, so even a quad two rows tall pays for it.
const int TallRows = 1;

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

// Sky pixels drawn over cells that later quads paint anyway, that cost a
// rasteriser on the CPU about as much as setting up and filling one more
// small quad of sky.
const int SkyPixelsPerQuad = 64;

// How far a rasteriser may move a quad's edge when it snaps the corners to
// its grid (Mesa's to 1/256 of a pixel): a sample this near a quad may be
// inside it as drawn.
const float SnapMargin = 1.f / 64.f;

// The coverage's vector reads rely on its allocation being aligned to 16.
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16, "coverage alignment");

typedef std::uint64_t Word;
const Word AllBits = ~Word(0);

/// The word holding a cell's bit (cells counted down a column, or across the band).
inline int wordOf(int cell)
{
    return cell >> 6;
}

/// A cell's bit within its word.
inline int bitOf(int cell)
{
    return cell & 63;
}

/// The cell of bit `bit` in word `word`.
inline int cellOf(int word, int bit)
{
    return word * 64 + bit;
}

/// The pair of words (one vector) holding a row's bit in a column.
inline int pairOf(int row)
{
    return row >> 7;
}

/// A word's bits from the one for `cell` on.
inline Word fromBit(int cell)
{
    return AllBits << bitOf(cell);
}

/// A word's bits up to the one for `cell`.
inline Word toBit(int cell)
{
    return AllBits >> (63 - bitOf(cell));
}

/// Cells of the view, inclusive; empty when left > right or top > bottom.
struct Cells
{
    int left, top, right, bottom;

    bool empty() const { return left > right || top > bottom; }
};

/// Rows of cells, inclusive; none when first > last.
struct Rows
{
    int first, last;
};

// A rectangle goes as its edges (-left, -top, right, bottom) in one vector of
// four numbers (GCC's vector extension: one SIMD register on x86-64 and ARM
// alike): the rectangle around two is then the greater of each of their four
// numbers, and each edge becomes a cell by the same rounding down. This runs
// for every quad of the view, and one number at a time the conversions were a
// third of the cull.
typedef float Edges __attribute__((vector_size(16)));
typedef int Int4 __attribute__((vector_size(16)));

/// The rectangle around two.
inline Edges around(Edges p, Edges q)
{
    return p > q ? p : q;
}

/// The quad's first and third corners, (x0, y0, x2, y2). Each corner goes as
/// a double, which takes it straight into a vector register.
inline Edges cornersOf(const sf::Vertex* quad)
{
    typedef double Double2 __attribute__((vector_size(16)));
    double a, c;
    std::memcpy(&a, &quad[0].position, sizeof a);
    std::memcpy(&c, &quad[2].position, sizeof c);
    return reinterpret_cast<Edges>(Double2{a, c});
}

/// The edges of the quad at `quad` (its first and third corners are opposite).
inline Edges edgesOf(const sf::Vertex* quad)
{
    typedef float Float2 __attribute__((vector_size(8)));
    Float2 a, c;
    std::memcpy(&a, &quad[0].position, sizeof a);
    std::memcpy(&c, &quad[2].position, sizeof c);
    const Edges signs = {-1.f, -1.f, 1.f, 1.f};
    return around(__builtin_shufflevector(a, a, 0, 1, 0, 1) * signs, __builtin_shufflevector(c, c, 0, 1, 0, 1) * signs);
}

/// Each edge held to at most `highest` and to at least `lowest`, rounded down.
inline Int4 floorsOf(Edges edges, Edges highest, Edges lowest)
{
    Edges x = edges < highest ? edges : highest;
    x = x > lowest ? x : lowest;
    const Int4 truncated = __builtin_convertvector(x, Int4);
    // Truncation rounds negative numbers up: take one back there (a true
    // comparison is all ones, that is -1).
    return truncated + (__builtin_convertvector(truncated, Edges) > x);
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

/// Whether a column's words `first`..`last` hold every cell from the top row's
/// bit in the first word (`fromTop` marks it and those below) to the bottom
/// row's in the last (`toBottom`); the words between must be whole.
inline bool wholeBetween(const Word* words, int first, int last, Word fromTop, Word toBottom)
{
    if ((words[first] & fromTop) != fromTop || (words[last] & toBottom) != toBottom)
        return false;
    for (int w = first + 1; w < last; ++w)
        if (words[w] != AllBits)
            return false;
    return true;
}

/// Whether the closed rectangle, widened by SnapMargin, holds one of the
/// points (each repeated in every cell), so that a rasteriser sampling there
/// may fill something of it. A rectangle a cell long or more on a side holds
/// every point's place along that side; on a shorter side at most the cell
/// its start lies in and the next can hold it.
bool meetsPoint(Edges edges, const std::vector<sf::Vector2f>& points)
{
    const float left = -edges[0] - SnapMargin, top = -edges[1] - SnapMargin;
    const float right = edges[2] + SnapMargin, bottom = edges[3] + SnapMargin;
    const bool wide = !(right - left < 1.f), high = !(bottom - top < 1.f); // not a number: as good as long
    if (wide && high)
        return true;
    const float column = std::floor(left), row = std::floor(top);
    const auto within = [](float at, float low, float high) { return at >= low && at <= high; };
    for (const sf::Vector2f& point : points)
        if ((wide || within(column + point.x, left, right) || within(column + 1.f + point.x, left, right)) &&
            (high || within(row + point.y, top, bottom) || within(row + 1.f + point.y, top, bottom)))
            return true;
    return false;
}

/// The cells of the view painted in full by the opaque quads walked so far:
/// one bit per cell, column by column, each column WordsPerColumn words.
class CoverageGrid
{
public:
    /// Every cell open.
    void clear() { m_words.assign(static_cast<std::size_t>(Width * WordsPerColumn), 0); }

    /// Word w of column x (the first by default).
    const Word* column(int x, int w = 0) const { return &m_words[static_cast<std::size_t>(x * WordsPerColumn + w)]; }

    /// Every cell the closed rectangle meets, cut to the view.
    Cells touchedBy(Edges edges) const
    {
        // From ceil(left) - 1 to floor(right), where ceil(left) - 1 =
        // -floor(-left) - 1 = ~floor(-left). Holding -left to at most -1 first
        // keeps the left cell at 0 or more, and so on for each edge.
        const Int4 floors = floorsOf(edges, m_touchedLimit, m_farLimit);
        const Int4 cells = floors ^ Int4{-1, -1, 0, 0};
        return Cells{cells[0], cells[1], cells[2], cells[3]};
    }

    /// Every cell wholly inside the rectangle, cut to the view.
    Cells insideOf(Edges edges) const
    {
        // From ceil(left) = -floor(-left) to floor(right) - 1.
        const Int4 floors = floorsOf(edges, m_insideLimit, m_farLimit);
        const Int4 cells = (floors ^ Int4{-1, -1, 0, 0}) + Int4{1, 1, -1, -1};
        return Cells{cells[0], cells[1], cells[2], cells[3]};
    }

    /// The cells touched by all the quads whose corners (x0, y0, x2, y2) are
    /// at least `least` and at most `most`.
    Cells touchedByCorners(Edges least, Edges most) const
    {
        return touchedBy(Edges{-std::min(least[0], least[2]), -std::min(least[1], least[3]), std::max(most[0], most[2]),
                               std::max(most[1], most[3])});
    }

    /// Whether every one of the cells is covered (none in view counts as covered).
    bool covered(const Cells& cells) const
    {
        if (cells.empty())
            return true; // nothing of it is in view
        const int firstWord = wordOf(cells.top);
        if (firstWord != wordOf(cells.bottom))
            return coveredAcrossWords(cells);
        // The first column alone, the rest two at a time.
        const Word mask = fromBit(cells.top) & toBit(cells.bottom);
        const Word* at = column(cells.left, firstWord);
        if ((at[0] & mask) != mask)
            return false;
        int x = cells.left + 1;
        for (at += WordsPerColumn; x < cells.right; x += 2, at += 2 * WordsPerColumn)
            if ((at[0] & at[WordsPerColumn] & mask) != mask)
                return false;
        return x > cells.right || (at[0] & mask) == mask;
    }

    /// The rows of the cells in which some cell is open.
    Rows openRows(const Cells& cells) const;

    /// Per word of the cells' rows, the bits covered in all of their columns.
    void coveredInEvery(const Cells& cells, Word* words) const;

    /// Marks the cells covered.
    void cover(const Cells& cells);

    /// The open cells of column x among the rows of word w, one bit each.
    Word openIn(int x, int w) const { return ~column(x, w)[0] & (w == wordOf(Height - 1) ? toBit(Height - 1) : AllBits); }

private:
    // `covered` for cells in more than one word. Out of line: kept apart,
    // the one-word test keeps its values in registers.
    __attribute__((noinline)) bool coveredAcrossWords(const Cells& cells) const;

    // What edges are held to before they become cells. They are kept here
    // rather than as constants because GCC makes each of these limits one min
    // or max instruction only when it does not know its value.
    Edges m_touchedLimit = {-1.f, -1.f, Width - 1.f, Height - 1.f}; // touched cells stay in the view
    Edges m_insideLimit = {0.f, 0.f, float(Width), float(Height)};  // inside cells stay in the view
    Edges m_farLimit = {-Far, -Far, -Far, -Far};                     // conversions stay in range

    std::vector<Word> m_words;
};

bool CoverageGrid::coveredAcrossWords(const Cells& cells) const
{
    // The first column alone, as a quad that shows usually does so there;
    // then all columns ANDed together, which for a tall quad costs less than
    // testing them one by one.
    const int firstWord = wordOf(cells.top), lastWord = wordOf(cells.bottom);
    const Word fromTop = fromBit(cells.top);
    const Word toBottom = toBit(cells.bottom);
    if (!wholeBetween(column(cells.left), firstWord, lastWord, fromTop, toBottom))
        return false;
    Word words[WordsPerColumn];
    coveredInEvery(cells, words);
    return wholeBetween(words, firstWord, lastWord, fromTop, toBottom);
}

inline void CoverageGrid::coveredInEvery(const Cells& cells, Word* words) const
{
    // A column at a time, two words to a vector: for a tall quad cheaper than
    // word by word, and the same on x86-64 and ARM. A quad within two pairs
    // of words reads those (and fills only those four words), any other all
    // four pairs. Columns start on 64 bytes and pairs on 16 within the
    // allocation, which is aligned to 16, so the pairs are read as aligned
    // vectors: the AND then takes them straight from memory.
    typedef Word Word2 __attribute__((vector_size(16)));
    const Word* at = column(cells.left);
    const int firstPair = std::min(pairOf(cells.top), WordsPerColumn / 2 - 2);
    if (pairOf(cells.bottom) <= firstPair + 1)
    {
        const int first = 2 * firstPair;
        Word2 a = ~Word2{}, b = a;
        // Two columns an iteration: the loop's own steps were half of it.
#pragma GCC unroll 2
        for (int x = cells.left; x <= cells.right; ++x, at += WordsPerColumn)
        {
            const Word2* pair = static_cast<const Word2*>(__builtin_assume_aligned(at + first, 16));
            a &= pair[0];
            b &= pair[1];
        }
        std::memcpy(&words[first], &a, sizeof a);
        std::memcpy(&words[first + 2], &b, sizeof b);
        return;
    }
    Word2 a = ~Word2{}, b = a, c = a, d = a;
    for (int x = cells.left; x <= cells.right; ++x, at += WordsPerColumn)
    {
        const Word2* pair = static_cast<const Word2*>(__builtin_assume_aligned(at, 16));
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

inline Rows CoverageGrid::openRows(const Cells& cells) const
{
    Rows rows{Height, -1};
    if (cells.empty())
        return rows; // nothing of it is in view
    // A row is open where some column of the quad has an open cell in it.
    Word covered[WordsPerColumn];
    coveredInEvery(cells, covered);
    const int firstWord = wordOf(cells.top), lastWord = wordOf(cells.bottom);
    // The quad's rows in its first word and in its last; the words between are whole.
    const Word fromTop = fromBit(cells.top);
    const Word toBottom = toBit(cells.bottom);
    // The first open row from the top; then the last from the bottom, which
    // is in the first one's word at the latest.
    int w = firstWord;
    Word open = ~covered[w] & fromTop & (w == lastWord ? toBottom : AllBits);
    while (!open && w < lastWord)
    {
        ++w;
        open = ~covered[w] & (w == lastWord ? toBottom : AllBits);
    }
    if (!open)
        return rows;
    rows.first = cellOf(w, __builtin_ctzll(open));
    for (int v = lastWord; v > w; --v)
    {
        const Word last = ~covered[v] & (v == lastWord ? toBottom : AllBits);
        if (last)
        {
            rows.last = cellOf(v, 63 - __builtin_clzll(last));
            return rows;
        }
    }
    rows.last = cellOf(w, 63 - __builtin_clzll(open));
    return rows;
}

inline void CoverageGrid::cover(const Cells& cells)
{
    if (cells.empty())
        return;
    const int firstWord = wordOf(cells.top), lastWord = wordOf(cells.bottom);
    const Word fromTop = fromBit(cells.top);
    const Word toBottom = toBit(cells.bottom);
    Word* at = &m_words[static_cast<std::size_t>(cells.left * WordsPerColumn)];
    // Most quads lie within one word or two; two columns an iteration, as the
    // loop's own steps were most of it.
    if (firstWord == lastWord)
    {
        const Word mask = fromTop & toBottom;
#pragma GCC unroll 2
        for (int x = cells.left; x <= cells.right; ++x, at += WordsPerColumn)
            at[firstWord] |= mask;
        return;
    }
    if (lastWord == firstWord + 1)
    {
#pragma GCC unroll 2
        for (int x = cells.left; x <= cells.right; ++x, at += WordsPerColumn)
        {
            at[firstWord] |= fromTop;
            at[lastWord] |= toBottom;
        }
        return;
    }
    // Taller: word by word, each across the columns (column by column, the
    // middle words would become many small calls to memset).
    Word mask = fromTop;
    for (int w = firstWord; w <= lastWord; ++w, mask = AllBits)
    {
        if (w == lastWord)
            mask &= toBottom;
        Word* word = at + w;
#pragma GCC unroll 2
        for (int x = cells.left; x <= cells.right; ++x, word += WordsPerColumn)
            *word |= mask;
    }
}

/// The columns covered in every row of a band of rows, held while the rows
/// behind a near wall are walked, with the runs they form.
class HeldBand
{
public:
    /// A run of held columns, as what a quad's x edges must lie strictly
    /// between for every column it touches to be in it; none when start is
    /// past end.
    struct Run
    {
        float start, end;
    };

    /// Forgets what was held: the next band is worked out afresh.
    void forget() { m_cells = Cells{0, Height, -1, -1}; }

    /// Holds the columns of `band` covered in all of its rows.
    void hold(const CoverageGrid& grid, const Cells& band);

    /// The rows (and columns) held.
    const Cells& cells() const { return m_cells; }

    /// The run column x lies in.
    const Run& runAt(int x) const { return m_runs[x]; }

private:
    bool held(int x) const { return ((m_columns[wordOf(x)] >> bitOf(x)) & 1) != 0; }
    void fillRuns();

    Word m_columns[Width / 64] = {}; // one bit per column: covered in every row of m_cells
    Run m_runs[Width] = {};          // per column: the run it lies in
    Cells m_cells = {};              // the rows (and columns) m_columns was last worked out for
};

void HeldBand::hold(const CoverageGrid& grid, const Cells& band)
{
    // Cells only ever become covered, so a column covered in every row of a
    // band is covered in every row of any band within it: the bits found for
    // the last band stay true when this one lies within its rows, and only
    // the open columns need a look.
    bool changed = band.top < m_cells.top || band.bottom > m_cells.bottom;
    if (changed)
        std::memset(m_columns, 0, sizeof m_columns);
    m_cells = band;
    const int firstWord = wordOf(band.top), lastWord = wordOf(band.bottom);
    // The rows above the top in the first word and below the bottom in the
    // last count as covered; in a band within one word, both.
    Word notTop = ~fromBit(band.top);
    Word notBottom = ~toBit(band.bottom);
    if (firstWord == lastWord)
        notTop = notBottom = notTop | notBottom;
    for (int w = wordOf(band.left); w <= wordOf(band.right); ++w)
    {
        Word open = ~m_columns[w];
        if (w == wordOf(band.left))
            open &= fromBit(band.left);
        if (w == wordOf(band.right))
            open &= toBit(band.right);
        for (; open; open &= open - 1)
        {
            const Word* column = grid.column(cellOf(w, __builtin_ctzll(open)));
            Word all = (column[firstWord] | notTop) & (column[lastWord] | notBottom);
            for (int k = firstWord + 1; k < lastWord; ++k)
                all &= column[k];
            if (all == AllBits)
            {
                m_columns[w] |= open & (0 - open);
                changed = true;
            }
        }
    }
    if (changed)
        fillRuns();
}

void HeldBand::fillRuns()
{
    // Columns a..b held: a quad touches only these columns when its left edge
    // lies beyond a and its right edge short of b + 1; at the view's edges
    // the columns it touches are cut to the view, so there any edge will do.
    const Run none = {Far, -Far};
    for (Run& run : m_runs)
        run = none;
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

} // namespace

/// The cull's working state during a plan, and the walks over a row's quads
/// that use it. The walks change only what is here; plan hands the counts to
/// the cull when it ends, and lets go of the cull's lists.
struct OcclusionCull::Work
{
    // The quads first..end of a row, last first; true when a translucent one is kept.
    bool walkQuads(const sf::Vertex* view, int first, int end);
    // The same, leaving out first the quads that lie within the held band's
    // rows and one of its runs; `spanned` becomes the cells around all of the
    // row's quads.
    bool walkBand(const sf::Vertex* view, int first, int end, Cells& spanned);
    // The cells around all of the quads first..end.
    Cells bandOf(const sf::Vertex* view, int first, int end) const;

    CoverageGrid grid;
    HeldBand band;
    const std::vector<sf::Vector2f>* points = nullptr; // the target's sample points; none: anywhere
    sf::Vertex* vertices = nullptr; // the cull's list of kept quads
    int out = 0;                    // where the next kept quad goes in it, counting down
    int quadsKept = 0, quadsCulled = 0, quadsCut = 0; // as the cull's, until the plan ends
};

OcclusionCull::OcclusionCull() : m_work(new Work)
{
}

OcclusionCull::~OcclusionCull() = default;

Cells OcclusionCull::Work::bandOf(const sf::Vertex* view, int first, int end) const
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
    return grid.touchedByCorners(low, high);
}

bool OcclusionCull::Work::walkBand(const sf::Vertex* view, int first, int end, Cells& spanned)
{
    // A quad goes when its corners (x0, y0, x2, y2) lie strictly within a
    // run's x range and the band's rows: every cell it touches is then held.
    // Walked last first, the row's samples come in from its two ends by
    // turns, so the bounds of the last two runs are kept at hand.
    const Cells& held = band.cells();
    const float top = held.top == 0 ? -Far : static_cast<float>(held.top);
    const float bottom = held.bottom == Height - 1 ? Far : static_cast<float>(held.bottom + 1);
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
        const HeldBand::Run& run = band.runAt(static_cast<int>(at));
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
    spanned = grid.touchedByCorners(least, most);
    return translucent;
}

bool OcclusionCull::Work::walkQuads(const sf::Vertex* view, int first, int end)
{
    bool translucent = false;
    int sampleFirst = end; // first quad of the sample being looked at
    int misses = 0;        // samples in a row found visible when tested together
    // Counted here and added to the members once: through them each quad
    // would be read and written back.
    int culledVertices = 0, cut = 0;
    sf::Vertex* const top = vertices + out; // the kept quads go below it, last first
    sf::Vertex* kept = top;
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
                if (grid.covered(grid.touchedBy(sample)))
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
        const Cells touched = grid.touchedBy(rect);
        const bool tall = touched.bottom - touched.top >= TallRows;
        const Rows open = tall ? grid.openRows(touched) : Rows{touched.top, touched.bottom};
        if ((tall ? open.first > open.last : grid.covered(touched)) || (!points->empty() && !meetsPoint(rect, *points)))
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
            const float cutTop = std::max(-rect[1], static_cast<float>(open.first));
            const float cutBottom = std::min(rect[3], static_cast<float>(open.last + 1));
            const bool downwards = quad[0].position.y <= quad[2].position.y; // Chaos can turn a ground quad over
            kept[0].position.y = kept[1].position.y = downwards ? cutTop : cutBottom;
            kept[2].position.y = kept[3].position.y = downwards ? cutBottom : cutTop;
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
        Cells inside = grid.insideOf(rect);
        inside.top = std::max(inside.top, open.first);
        inside.bottom = std::min(inside.bottom, open.last);
        grid.cover(inside);
    }
    const int sent = static_cast<int>(top - kept);
    out -= sent;
    quadsKept += sent / 4;
    quadsCulled += culledVertices / 4;
    quadsCut += cut;
    return translucent;
}

void OcclusionCull::plan(const std::vector<sf::Vertex>& viewVertices, const std::vector<DrawItem>& viewItems)
{
    Work& work = *m_work;
    work.grid.clear();
    work.band.forget();
    if (vertices.size() < viewVertices.size())
        vertices.resize(viewVertices.size());
    items.clear();
    blended.clear();
    work.vertices = vertices.data();
    work.points = &samplePoints;
    work.quadsKept = 0;
    work.quadsCulled = 0;
    work.quadsCut = 0;

    // Nearest first, since a quad's fate depends only on the quads drawn after
    // it. The kept quads are written backwards from the index where the view's
    // list ends, so each row's quads stay in their order and rows far to near.
    work.out = static_cast<int>(viewVertices.size());
    const sf::Vertex* view = viewVertices.data();
    const Cells none = {0, 0, -1, -1};
    // Carried from row to row: whether the last row had nearly all its quads
    // left out, and the cells around its quads when walkBand found them.
    bool hidden = false;
    Cells spanned = none;
    for (auto item = viewItems.rbegin(); item != viewItems.rend(); ++item)
    {
        if (item->animation)
        {
            items.push_back(*item);
            blended.push_back(true);
            continue;
        }
        const int rowEnd = work.out, culled = work.quadsCulled;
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
            const Cells band = spanned.empty() ? work.bandOf(view, first, end) : spanned;
            spanned = none;
            if (band.empty())
                work.quadsCulled += item->count / 4;
            else
            {
                work.band.hold(work.grid, band);
                translucent = work.walkBand(view, first, end, spanned);
            }
        }
        else
        {
            translucent = work.walkQuads(view, first, end);
            spanned = none;
        }
        hidden = (work.quadsCulled - culled) * BandShare >= item->count / 4 * (BandShare - 1);
        if (work.out < rowEnd)
        {
            items.push_back(DrawItem{work.out, rowEnd - work.out, nullptr});
            blended.push_back(translucent);
        }
    }
    std::reverse(items.begin(), items.end());
    std::reverse(blended.begin(), blended.end());

    // The sky is drawn first, so it shows only in cells no opaque quad
    // paints in full. It goes in bands of a grid word's rows: in each band a
    // column needs the sky from its first open cell to its last, and columns
    // side by side go as one piece over all their rows while the pixels it
    // draws beyond their needs cost the rasteriser less than the pieces it
    // saves, one for each change of need along it. The sky program colours a
    // pixel by its place alone, so any piece fills a pixel as the whole quad
    // does, and below its needs a piece's pixels are all painted over later.
    sky.clear();
    if (viewVertices.size() >= 4)
    {
        const auto piece = [&](int from, int to, int top, int bottom) {
            const float left = static_cast<float>(from), right = static_cast<float>(to);
            const float high = static_cast<float>(top), low = static_cast<float>(bottom + 1);
            for (const sf::Vector2f corner : {sf::Vector2f(left, high), sf::Vector2f(right, high),
                                              sf::Vector2f(right, low), sf::Vector2f(left, low)})
            {
                sky.push_back(viewVertices[0]);
                sky.back().position = corner;
            }
        };
        for (int w = 0; w <= wordOf(Height - 1); ++w)
        {
            // The run of columns being joined: its columns, rows, the pixels its
            // columns need, its changes of need and its last column's need.
            int from = -1, lastOpen = -1, top = 0, bottom = 0, changes = 0, lastTop = -1, lastBottom = -1;
            long needed = 0;
            for (int x = 0; x <= Width; ++x)
            {
                const Word open = x < Width ? work.grid.openIn(x, w) : 0;
                const int high = open ? cellOf(w, __builtin_ctzll(open)) : -1;
                const int low = open ? cellOf(w, 63 - __builtin_clzll(open)) : -1;
                if (from >= 0 && x < Width)
                {
                    // A column with no open cell joins as rows the run draws for nothing.
                    const int joinedTop = open ? std::min(top, high) : top, joinedBottom = open ? std::max(bottom, low) : bottom;
                    const long joinedNeeded = needed + (open ? low - high + 1 : 0);
                    const long extra = static_cast<long>(bottom - top + 1) * (x - from) - needed;
                    const long joinedExtra = static_cast<long>(joinedBottom - joinedTop + 1) * (x - from + 1) - joinedNeeded;
                    const int joinedChanges = changes + (high != lastTop || low != lastBottom ? 1 : 0);
                    if (joinedExtra == extra ||
                        (joinedExtra - extra <= SkyPixelsPerQuad && joinedExtra <= static_cast<long>(SkyPixelsPerQuad) * joinedChanges))
                    {
                        top = joinedTop;
                        bottom = joinedBottom;
                        needed = joinedNeeded;
                        changes = joinedChanges;
                        lastTop = high;
                        lastBottom = low;
                        lastOpen = open ? x : lastOpen;
                        continue;
                    }
                }
                if (from >= 0)
                    piece(from, lastOpen + 1, top, bottom);
                from = open ? x : -1;
                lastOpen = x;
                top = lastTop = high;
                bottom = lastBottom = low;
                needed = open ? low - high + 1 : 0;
                changes = 0;
            }
        }
    }
    quadsKept = work.quadsKept;
    quadsCulled = work.quadsCulled;
    quadsCut = work.quadsCut;
    // The working state outlives the plan: pointing back into the cull from
    // it would make a cycle that hides a lost cull's owner from leak checks.
    work.points = nullptr;
    work.vertices = nullptr;
}
