// The occlusion cull in its plain form, for tests.
#pragma once

#include "world/ViewBuilder.h"

#include <SFML/Graphics/Vertex.hpp>

#include <cstdint>
#include <vector>

/// The same choice as OcclusionCull, made the slow and obvious way: every row
/// quad, nearest first, tested cell by cell against a grid of one byte per
/// cell, with no band, no test of a sample's quads together and no cut-off
/// tests. It is the oracle the fast cull is compared with, so its output has
/// the same form: the kept rows packed at the end of a list as long as the
/// view's, far to near.
class PlainOcclusionCull
{
public:
    /// Fills vertices, items and blended from the view as built.
    void plan(const std::vector<sf::Vertex>& viewVertices, const std::vector<ViewBuilder::DrawItem>& viewItems);

    std::vector<sf::Vertex> vertices;         ///< the row quads kept (where items say)
    std::vector<ViewBuilder::DrawItem> items; ///< rows (ranges of vertices) and sprites, in drawing order
    std::vector<bool> blended;                ///< per item: a translucent quad remains in the row
    int quadsKept = 0;                        ///< row quads sent
    int quadsCulled = 0;                      ///< row quads left out
    int quadsCut = 0;                         ///< row quads sent cut to the rows that can show
    std::vector<sf::Vector2f> samplePoints;   ///< as the cull's: a quad holding none of them in any cell is left out

    /// Whether the cell (x, y) of the view is painted in full by an opaque quad sent.
    bool covered(int x, int y) const;

private:
    std::vector<std::uint8_t> m_covered; // per cell, row by row: painted in full by a nearer opaque quad
};
