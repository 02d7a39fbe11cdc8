#include "PlainOcclusionCull.h"

#include "world/DrawingSpace.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{

const int Width = DrawingSpace::Width;
const int Height = DrawingSpace::Height;
const int TallRows = 1; // a quad spanning more rows of cells than this is cut to the rows that can show

/// Cells of the view, inclusive.
struct Cells
{
    int left, top, right, bottom;
};

/// An edge held to at most `limit` (and far enough from zero to become a
/// number of cells), rounded down. An edge that is not a number becomes the
/// limit: the comparison with it fails, as it does in the game's cull.
int floorAtMost(float edge, float limit)
{
    float x = edge < limit ? edge : limit;
    x = x > -1048576.f ? x : -1048576.f;
    return static_cast<int>(std::floor(x));
}

/// A quad's rectangle from its opposite corners 0 and 2, each edge the greater
/// of two as the game's cull takes it: -left, -top, right, bottom.
struct Rect
{
    float negLeft, negTop, right, bottom;

    explicit Rect(const sf::Vertex* quad)
    {
        const sf::Vector2f a = quad[0].position, c = quad[2].position;
        negLeft = -a.x > -c.x ? -a.x : -c.x;
        negTop = -a.y > -c.y ? -a.y : -c.y;
        right = a.x > c.x ? a.x : c.x;
        bottom = a.y > c.y ? a.y : c.y;
    }

    /// Every cell the closed rectangle meets, within the view.
    Cells touched() const
    {
        return Cells{-floorAtMost(negLeft, -1.f) - 1, -floorAtMost(negTop, -1.f) - 1, floorAtMost(right, Width - 1.f),
                     floorAtMost(bottom, Height - 1.f)};
    }

    /// Every cell wholly inside the rectangle, within the view.
    Cells inside() const
    {
        return Cells{-floorAtMost(negLeft, 0.f), -floorAtMost(negTop, 0.f), floorAtMost(right, float(Width)) - 1,
                     floorAtMost(bottom, float(Height)) - 1};
    }
};

/// Whether the four corners carry the same colour and texture coordinates,
/// byte for byte.
bool flat(const sf::Vertex* quad)
{
    for (int k = 1; k < 4; ++k)
        if (std::memcmp(&quad[k].color, &quad[0].color, sizeof(sf::Color)) != 0 ||
            std::memcmp(&quad[k].texCoords, &quad[0].texCoords, sizeof(sf::Vector2f)) != 0)
            return false;
    return true;
}

/// Whether some sample point, in some cell, lies in the closed rectangle
/// widened by the margin a rasteriser's snapping may move its edges: along
/// each side, some whole number of cells from the point lands within it.
bool holdsSamplePoint(const Rect& rect, const std::vector<sf::Vector2f>& points)
{
    const float margin = 1.f / 64.f;
    const float left = -rect.negLeft - margin, top = -rect.negTop - margin;
    const float right = rect.right + margin, bottom = rect.bottom + margin;
    if (std::isnan(left) || std::isnan(top) || std::isnan(right) || std::isnan(bottom))
        return true;
    for (const sf::Vector2f& point : points)
        if (std::ceil(left - point.x) <= std::floor(right - point.x) && std::ceil(top - point.y) <= std::floor(bottom - point.y))
            return true;
    return false;
}

} // namespace

bool PlainOcclusionCull::covered(int x, int y) const
{
    return m_covered[static_cast<std::size_t>(y * Width + x)] != 0;
}

void PlainOcclusionCull::plan(const std::vector<sf::Vertex>& viewVertices, const std::vector<ViewBuilder::DrawItem>& viewItems)
{
    m_covered.assign(static_cast<std::size_t>(Width * Height), 0);
    vertices.assign(viewVertices.size(), sf::Vertex());
    items.clear();
    blended.clear();
    quadsKept = quadsCulled = quadsCut = 0;
    const auto covered = [this](int x, int y) { return m_covered[static_cast<std::size_t>(y * Width + x)] != 0; };

    int out = static_cast<int>(viewVertices.size()); // the rows are packed at the end, nearest last
    for (auto item = viewItems.rbegin(); item != viewItems.rend(); ++item)
    {
        if (item->animation)
        {
            items.push_back(*item);
            blended.push_back(true);
            continue;
        }
        std::vector<sf::Vertex> kept; // the row's kept quads, last first
        bool translucent = false;
        for (int v = item->first + item->count - 4; v >= item->first; v -= 4)
        {
            const sf::Vertex* quad = &viewVertices[static_cast<std::size_t>(v)];
            const Rect rect(quad);
            const Cells touched = rect.touched();
            // The rows in which some touched cell is still open.
            int firstOpen = Height, lastOpen = -1;
            for (int y = touched.top; y <= touched.bottom; ++y)
                for (int x = touched.left; x <= touched.right; ++x)
                    if (!covered(x, y))
                    {
                        firstOpen = std::min(firstOpen, y);
                        lastOpen = std::max(lastOpen, y);
                        break;
                    }
            if (firstOpen > lastOpen || (!samplePoints.empty() && !holdsSamplePoint(rect, samplePoints)))
            {
                ++quadsCulled;
                continue;
            }
            ++quadsKept;
            kept.insert(kept.end(), quad, quad + 4);
            const bool tall = touched.bottom - touched.top >= TallRows;
            if (tall && (firstOpen > touched.top || lastOpen < touched.bottom) && flat(quad))
            {
                // Cut on the whole cells above the first open row and below the last.
                const float top = std::max(-rect.negTop, static_cast<float>(firstOpen));
                const float bottom = std::min(rect.bottom, static_cast<float>(lastOpen + 1));
                const bool downwards = quad[0].position.y <= quad[2].position.y;
                sf::Vertex* sent = &kept[kept.size() - 4];
                sent[0].position.y = sent[1].position.y = downwards ? top : bottom;
                sent[2].position.y = sent[3].position.y = downwards ? bottom : top;
                ++quadsCut;
            }
            if (quad->color.a != 255)
            {
                translucent = true;
                continue;
            }
            const Cells inside = rect.inside();
            for (int y = inside.top; y <= inside.bottom; ++y)
                for (int x = inside.left; x <= inside.right; ++x)
                    m_covered[static_cast<std::size_t>(y * Width + x)] = 1;
        }
        if (kept.empty())
            continue;
        const int count = static_cast<int>(kept.size());
        out -= count;
        for (int k = 0; k < count; k += 4) // back into the row's order
            std::copy(kept.begin() + k, kept.begin() + k + 4, vertices.begin() + out + count - 4 - k);
        items.push_back(ViewBuilder::DrawItem{out, count, nullptr});
        blended.push_back(translucent);
    }
    std::reverse(items.begin(), items.end());
    std::reverse(blended.begin(), blended.end());
}
