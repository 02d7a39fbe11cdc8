// Cheapest routes over the map cells, for the autopilot.
#pragma once

#include <SFML/System/Vector2.hpp>

#include <array>
#include <vector>

class World;

/// Cheapest routes over the map cells. Open floor costs little, shadow walls
/// more (Shadow triples every hurt), cells near spawn tiles more still (their
/// creatures appear only near the hero), and the cells around the Beast are
/// closed, since touching it pushes the hero back.
class RoutePlanner
{
public:
    /// Builds the cell costs from the world's tiles and the Beast's place;
    /// the spawn tiles in `quietCells` (the guardians' circles) add no cost.
    RoutePlanner(const World& world, sf::Vector2f beastPosition, const std::vector<int>& quietCells);

    /// The cell of map column and row.
    static int cellAt(int column, int row);
    /// The ground point at the middle of `cell`.
    static sf::Vector2f centreOf(int cell);
    /// The four cells beside `cell`; -1 for those off the map.
    static std::array<int, 4> neighboursOf(int cell);

    /// Cells (tileIndex order: row * 256 + column) from `from` to `to`, both
    /// included; empty when `to` cannot be reached.
    std::vector<int> route(int from, int to) const;
    /// Cost of the cheapest route from `from` to every cell (-1: unreachable).
    std::vector<double> costsFrom(int from) const;
    /// True when a hero may stand in `cell` in Darkness and it is not closed.
    bool walkable(int cell) const;
    /// True for a shadow-flagged cell (crossed only in Shadow).
    bool shadowWall(int cell) const;

private:
    std::vector<double> search(int from, int to, std::vector<int>* previous) const;

    std::vector<double> m_cost;     // cost of entering each cell, < 0 for closed
    std::vector<bool> m_shadowWall; // shadow-flagged cells
};
