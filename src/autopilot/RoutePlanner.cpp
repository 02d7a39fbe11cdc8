/*
 * Prices each map cell once, at construction, and then answers route questions with Dijkstra's
 * search over the four-way grid. The constructor takes base costs from the tiles first and lays
 * closures and surcharges over them afterwards, because the later passes read the bare values.
 * From then on the tables stay fixed and searches only read them. A negative number means closed
 * in the cost table and unreached in a search result.
 */
#include "autopilot/RoutePlanner.h"

#include "world/TileRules.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace
{

const int MapSize = World::GridSide;
const int CellCount = World::GridCells;
const float CellSize = static_cast<float>(World::CellUnits);

// Costs of entering a cell on a route.
const double FloorCost = 1.0;
const double ShadowWallCost = 5.0;  // Shadow triples every hurt: cross few shadow walls
const double NearWallCost = 0.5;    // keeps routes in the middle of corridors
const double NearSpawnCost = 8.0;   // for each spawn tile that could let a creature in here
const float SpawnReach = 112.f;     // 80 units of the spawn rule plus half a cell's diagonal, and more
const float BeastReach = 56.f;      // its touch at 25 units plus half a cell, and more

float distance(sf::Vector2f a, sf::Vector2f b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

int RoutePlanner::cellAt(int column, int row)
{
    return row * MapSize + column;
}

sf::Vector2f RoutePlanner::centreOf(int cell)
{
    const float column = static_cast<float>(cell % MapSize), row = static_cast<float>(cell / MapSize);
    return {(column + 0.5f) * CellSize, (row + 0.5f) * CellSize};
}

// The column checks stop a step from wrapping round: on a map 256 cells wide, cell 255 plus 1 is
// the start of the next row, so that slot holds -1.
std::array<int, 4> RoutePlanner::neighboursOf(int cell)
{
    const int column = cell % MapSize, row = cell / MapSize;
    return {column + 1 < MapSize ? cell + 1 : -1, column > 0 ? cell - 1 : -1,
            row + 1 < MapSize ? cell + MapSize : -1, row > 0 ? cell - MapSize : -1};
}

RoutePlanner::RoutePlanner(const World& world, sf::Vector2f beastPosition, const std::vector<int>& quietCells)
    : m_cost(CellCount, -1.0), m_shadowWall(CellCount, false)
{
    std::vector<int> spawnTiles;
    for (int cell = 0; cell < CellCount; ++cell)
    {
        const int code = world.tiles[static_cast<std::size_t>(cell)];
        m_shadowWall[cell] = code > 16;
        if (isPassable(code, Darkness))
            m_cost[cell] = FloorCost;
        else if (isPassable(code, Shadow))
            m_cost[cell] = ShadowWallCost;
        if (code != 0 && (code & 15) >= 10 && std::find(quietCells.begin(), quietCells.end(), cell) == quietCells.end())
            spawnTiles.push_back(cell);
    }

    // Surcharges go into a copy because the neighbour test compares with the bare floor cost;
    // written in place, a floor cell already raised to 1.5 would look like a wall to the next one.
    std::vector<double> cost = m_cost;
    for (int cell = 0; cell < CellCount; ++cell)
    {
        if (!walkable(cell))
            continue;
        for (const int side : neighboursOf(cell))
            if (side >= 0 && m_cost[side] != FloorCost)
            {
                cost[cell] += NearWallCost;
                break;
            }
        if (distance(centreOf(cell), beastPosition) < BeastReach)
            cost[cell] = -1.0;
    }
    for (const int tile : spawnTiles)
    {
        // One cell beyond the whole cells in reach, so the distance test does the exact trimming.
        // Surcharges add up: floor beside a wall and near two spawn tiles costs 1 + 0.5 + 2 * 8 =
        // 17.5.
        const int reach = static_cast<int>(SpawnReach / CellSize) + 1;
        for (int r = tile / MapSize - reach; r <= tile / MapSize + reach; ++r)
            for (int c = tile % MapSize - reach; c <= tile % MapSize + reach; ++c)
                if (c >= 0 && r >= 0 && c < MapSize && r < MapSize && cost[cellAt(c, r)] >= 0.0 &&
                    distance(centreOf(cellAt(c, r)), centreOf(tile)) < SpawnReach)
                    cost[cellAt(c, r)] += NearSpawnCost;
    }
    m_cost = std::move(cost);
}

bool RoutePlanner::walkable(int cell) const
{
    return m_cost[cell] >= 0.0 && !m_shadowWall[cell];
}

bool RoutePlanner::shadowWall(int cell) const
{
    return m_shadowWall[cell];
}

// An open cell costs at least 1 to enter, so a cell's total is final once it leaves the queue and
// the search may stop at `to`. The cost of `from` is not checked, so a route can start on a closed
// cell.
std::vector<double> RoutePlanner::search(int from, int to, std::vector<int>* previous) const
{
    std::vector<double> best(CellCount, -1.0);
    if (previous)
        previous->assign(CellCount, -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    best[from] = 0.0;
    open.push({0.0, from});
    while (!open.empty())
    {
        const auto [cost, cell] = open.top();
        open.pop();
        // A cheaper way pushes the cell again, so its older, dearer entries are dropped here.
        if (cost > best[cell])
            continue;
        if (cell == to)
            break;
        for (const int next : neighboursOf(cell))
        {
            if (next < 0 || m_cost[next] < 0.0)
                continue;
            const double through = cost + m_cost[next];
            if (best[next] < 0.0 || through < best[next])
            {
                best[next] = through;
                if (previous)
                    (*previous)[next] = cell;
                open.push({through, next});
            }
        }
    }
    return best;
}

std::vector<int> RoutePlanner::route(int from, int to) const
{
    std::vector<int> previous;
    const std::vector<double> best = search(from, to, &previous);
    if (best[to] < 0.0)
        return {};
    std::vector<int> cells{to};
    while (cells.back() != from)
        cells.push_back(previous[cells.back()]);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

std::vector<double> RoutePlanner::costsFrom(int from) const
{
    // No cell has index -1, so the search runs on until everything reachable has its price.
    return search(from, -1, nullptr);
}
