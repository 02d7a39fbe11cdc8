// The level as a character map: one character per cell, read from the
// hand-edited level.map and checked before anything is written from it.
#pragma once

#include <string>
#include <vector>

namespace LevelGen
{

constexpr int MapSize = 256;

/// Tile code of a map character, or -1 for a character the legend lacks.
int codeOfSymbol(char symbol);

/// The 256 x 256 tile codes of a level map file.
class LevelMap
{
public:
    /// Reads `path`; throws std::runtime_error naming the line and column
    /// of the first fault (unknown character, short or long line, wrong
    /// number of map lines).
    void loadFromFile(const std::string& path);

    /// Tile code of the cell in map column `column` and row `row` (0..255).
    int code(int column, int row) const;

private:
    void readRow(const std::string& line, int lineNumber, int row);

    std::string m_path;
    std::vector<int> m_codes = std::vector<int>(MapSize * MapSize, 0);
};

} // namespace LevelGen
