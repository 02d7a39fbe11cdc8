/*
 * Reads the level's character map into a row-major grid of tile codes, refusing a map that is not
 * exactly MapSize by MapSize. loadFromFile filters the lines and counts rows, readRow checks and
 * stores one row, and codeOfSymbol translates each character. Rows are stored as they are read, so
 * after an exception the grid may be partly overwritten; use it only once loading has succeeded.
 */
#include "LevelMap.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace LevelGen
{

namespace
{

struct Symbol
{
    char symbol;
    int code;
};

// Keep in step with the legend at the top of resources/level/level.map.
constexpr Symbol Legend[] = {
    {'.', 0},  {'#', 1},  {'2', 2},  {'3', 3},  {'4', 4},  {'5', 5},
    {'6', 6},  {'7', 7},  {'8', 8},  {'9', 9},  {'b', 10}, {'B', 11},
    {'S', 12}, {'R', 13}, {'H', 14}, {'W', 15}, {'%', 17}, {'$', 18},
    {'@', 19}, {'&', 20},
};

} // namespace

int codeOfSymbol(char symbol)
{
    for (const Symbol& entry : Legend)
        if (entry.symbol == symbol)
            return entry.code;
    // No legend code is negative, so -1 cannot be mistaken for a tile.
    return -1;
}

void LevelMap::loadFromFile(const std::string& path)
{
    m_path = path;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot open the level map");

    std::string line;
    int lineNumber = 0;
    int row = 0;
    while (std::getline(in, line))
    {
        // Counts skipped lines too, so messages give the position in the file, while row counts
        // map lines only.
        ++lineNumber;
        // A map saved with Windows line ends still converts.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only lines starting with ';' are skipped; a blank line counts as a map row and fails the
        // length check.
        if (!line.empty() && line.front() == ';')
            continue;
        // Checked before readRow, which would otherwise write past the end of m_codes.
        if (row == MapSize)
            throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": more than "
                                     + std::to_string(MapSize) + " map lines");
        readRow(line, lineNumber, row);
        ++row;
    }
    if (row != MapSize)
        throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": the file ends after "
                                 + std::to_string(row) + " map lines, expected " + std::to_string(MapSize));
}

void LevelMap::readRow(const std::string& line, int lineNumber, int row)
{
    const std::string where = m_path + ":" + std::to_string(lineNumber) + ":";
    for (std::size_t k = 0; k < line.size() && k < MapSize; ++k)
    {
        const int code = codeOfSymbol(line[k]);
        if (code < 0)
            throw std::runtime_error(where + std::to_string(k + 1) + ": unknown map character '"
                                     + line[k] + "' (map row " + std::to_string(row) + ", column "
                                     + std::to_string(k) + ")");
        m_codes[row * MapSize + k] = code;
    }
    if (line.size() != MapSize)
    {
        // Points at the first missing or surplus character: column 251 for a line of 250, column
        // 257 for one of 300.
        const std::size_t firstWrong = std::min<std::size_t>(line.size(), MapSize) + 1;
        throw std::runtime_error(where + std::to_string(firstWrong) + ": map row " + std::to_string(row) + " has "
                                 + std::to_string(line.size()) + " characters, expected "
                                 + std::to_string(MapSize));
    }
}

int LevelMap::code(int column, int row) const
{
    return m_codes[row * MapSize + column];
}

} // namespace LevelGen
