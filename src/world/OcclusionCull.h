// The occlusion cull: what of a built view to send, for software rasterisers.
#pragma once

#include "world/DrawItem.h"

#include <SFML/Graphics/Vertex.hpp>

#include <memory>
#include <vector>

/// Chooses what of a built view to send so that the picture stays the same
/// with less filling: a row quad goes only when some pixel it touches is not
/// wholly inside opaque row quads drawn after it, a tall one cut above and
/// below to the rows where such pixels lie, and a row whose remaining quads
/// are all opaque is drawn without blending. The sky goes only where such
/// pixels lie, in bands of rows. Sprites are kept as they are, in
/// their places between the rows. Where the target's sample points are
/// known, a quad that holds none of them fills nothing and is left out too.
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
    OcclusionCull();
    ~OcclusionCull();

    /// Fills vertices, items and blended from the view as built.
    void plan(const std::vector<sf::Vertex>& viewVertices, const std::vector<DrawItem>& viewItems);

    /// Where within a cell the target takes its samples (x right, y down, 0
    /// to 1), in every cell alike; a row quad that holds none of them in any
    /// cell fills nothing there and is left out. Empty: anywhere, and no quad
    /// is left out for that.
    std::vector<sf::Vector2f> samplePoints;

    std::vector<sf::Vertex> vertices;          ///< the row quads kept, in drawing order (where items say)
    std::vector<DrawItem> items;  ///< rows (ranges of vertices) and sprites, in drawing order
    std::vector<bool> blended;                 ///< per item: a translucent quad remains in the row
    std::vector<sf::Vertex> sky;               ///< the parts of the view's sky quad that can show, as quads
    int quadsKept = 0;                         ///< row quads sent by the last plan
    int quadsCulled = 0;                       ///< row quads left out by the last plan
    int quadsCut = 0;                          ///< row quads sent cut to the rows that can show

private:
    struct Work; // the coverage grid, the held band and the walks over a row's quads
    std::unique_ptr<Work> m_work;
};
