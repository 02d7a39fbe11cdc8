// The lighter submission of a built view, for software rasterisers.
#pragma once

#include "world/ViewBuilder.h"

#include <SFML/Graphics/Vertex.hpp>

#include <cstdint>
#include <vector>

/// Chooses what of a built view to send so that the picture stays the same
/// with less filling: a row quad goes only when some pixel it touches is not
/// wholly inside opaque row quads drawn after it, a tall one cut above and
/// below to the rows where such pixels lie, and a row whose remaining quads
/// are all opaque is drawn without blending. Sprites are kept as they are, in
/// their places between the rows.
///
/// The test works on the cells of the 640 x 400 view: a quad touches every
/// cell its closed rectangle meets (edges included), and an opaque quad covers
/// every cell that lies wholly inside it. A pixel or sample that a left-out
/// quad, or the cut-off part of a sent one, would have reached then lies inside
/// cells that later opaque quads paint in full, at 640 x 400 and at 1280 x 800
/// alike.
class OcclusionCull
{
public:
    /// A rectangle as its edges (-left, -top, right, bottom), worked on together.
    typedef float Edges __attribute__((vector_size(16)));

    /// Fills vertices, items and blended from the view as built.
    void plan(const std::vector<sf::Vertex>& viewVertices, const std::vector<ViewBuilder::DrawItem>& viewItems);

    std::vector<sf::Vertex> vertices;          ///< the row quads kept, in drawing order (where items say)
    std::vector<ViewBuilder::DrawItem> items;  ///< rows (ranges of vertices) and sprites, in drawing order
    std::vector<bool> blended;                 ///< per item: a translucent quad remains in the row
    int quadsKept = 0;                         ///< row quads sent by the last plan
    int quadsCulled = 0;                       ///< row quads left out by the last plan
    int quadsCut = 0;                          ///< row quads sent cut to the rows that can show

private:
    static constexpr int Width = 640;
    static constexpr int Height = 400;
    static constexpr int Words = 8; // 64-bit words per column: the 400 rows, padded to whole vectors
    static constexpr float Far = 1048576.f; // beyond any quad of the view: edges are cut to it before they become cells

    struct Cells
    {
        int left, top, right, bottom; // inclusive; empty when left > right or top > bottom

        bool empty() const { return left > right || top > bottom; }
    };
    struct Rows
    {
        int first, last; // inclusive; none when first > last
    };
    Cells touchedBy(Edges edges) const;
    Cells insideOf(Edges edges) const;
    // The cells touched by all the quads whose corners (x0, y0, x2, y2) are at
    // least `least` and at most `most`.
    Cells touchedByCorners(Edges least, Edges most) const;
    bool covered(const Cells& cells) const;
    bool coveredAcrossWords(const Cells& cells) const; // covered, for cells in more than one word
    Rows openRows(const Cells& cells) const;                            // the rows of cells with an open cell
    void coveredInEvery(const Cells& cells, std::uint64_t* words) const; // per word of the cells, those covered in all columns
    void cover(const Cells& cells);
    // The quads first..end of a row, last first; true when a translucent one is kept.
    bool walkQuads(const sf::Vertex* view, int first, int end);
    // The same, leaving out first the quads that lie within m_bandCells' rows
    // and a run of columns m_band holds; `spanned` becomes the cells around
    // all of the row's quads.
    bool walkBand(const sf::Vertex* view, int first, int end, Cells& spanned);
    Cells bandOf(const sf::Vertex* view, int first, int end) const; // the cells around all of the quads first..end
    void fillBand(const Cells& band);                                // m_band and m_runs for the band's rows
    void fillRuns();                                                 // m_runs from m_band

    // What edges are held to before they become cells. They are kept here
    // rather than as constants because GCC makes each of these limits one min
    // or max instruction only when it does not know its value.
    Edges m_touchedLimit = {-1.f, -1.f, Width - 1.f, Height - 1.f}; // touched cells stay in the view
    Edges m_insideLimit = {0.f, 0.f, float(Width), float(Height)};  // inside cells stay in the view
    Edges m_farLimit = {-Far, -Far, -Far, -Far};                     // conversions stay in range

    std::vector<std::uint64_t> m_coverage; // column by column, one bit per cell
    std::uint64_t m_band[Width / 64] = {}; // one bit per column: covered in every row of m_bandCells
    // A run of columns m_band holds, as what a quad's x edges must lie
    // strictly between for every column it touches to be in it.
    struct Run
    {
        float start, end;
    };
    Run m_runs[Width] = {};                // per column: the run it lies in (none: start past end)
    Cells m_bandCells = {};                // the rows (and columns) m_band was last worked out for
    int m_out = 0;                         // where the next kept quad goes, counting down
};
