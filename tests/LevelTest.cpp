// The shipped level, checked on the level text exactly as the game embeds it.
#include "assets/TextCache.h"
#include "creatures/EnemyMgr.h"
#include "hero/Hero.h"
#include "resources/ResourceIds.h"
#include "world/TileRules.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

namespace
{

// Has to be a power of two, because Reach wraps coordinates by masking with MapSize - 1.
constexpr int MapSize = World::GridSide;

// Column comes first in the braces used throughout, while the grid is indexed by row first.
struct Cell
{
    int column;
    int row;
};

bool operator==(const Cell& a, const Cell& b)
{
    return a.column == b.column && a.row == b.row;
}

/// The map cell of a world point.
Cell cellAt(float x, float z)
{
    // The casts cut towards zero, so the point must not be negative: one just left of the map
    // would land in column 0.
    return {static_cast<int>(x) / World::CellUnits, static_cast<int>(z) / World::CellUnits};
}

/// The cell of a guardian's lair.
Cell lairOf(int type)
{
    return {creatureKind(type).lair.column, creatureKind(type).lair.row};
}

// The hero's position is two-dimensional and its y is the world's z, so it picks the row here; the
// beast's start has a z of its own.
const Cell HeroCell = cellAt(Qorv::Hero::StartPosition.x, Qorv::Hero::StartPosition.y);
const Cell BeastCell = cellAt(Qorv::EnemyMgr::BeastStart.x, Qorv::EnemyMgr::BeastStart.z);
constexpr Cell StartWispCell{14, 252};
constexpr Cell FieldCell{128, 64};

struct Guardian
{
    const char* name;
    Cell cell;
};

// The lairs come from the game's creature table, so moving one there makes these tests check the
// new place.
const Guardian Guardians[] = {
    {"winged demon", lairOf(WingedDemon)},
    {"shade swarm", lairOf(ShadeSwarm)},
    {"brood spider", lairOf(BroodSpider)},
};

// The bounds are inclusive and leave out the enclosing walls at row 244, column 18 and row 255.
bool inStartRoom(Cell c)
{
    return c.row >= 245 && c.row <= 254 && c.column >= 1 && c.column <= 17;
}

bool inComplex(Cell c)
{
    return c.row >= 183 && c.row <= 255 && c.column >= 0 && c.column <= 95;
}

/// The tile codes read the way the World reads its level text: lines at
/// line feeds, fields at commas, each field through the standard decimal
/// conversion (which stops at the carriage return) and tileCodeOf.
class LevelGrid
{
public:
    // Cells that the text doesn't cover keep code 0, and lines past the last row are skipped. A
    // line feed at the very end adds no row, since the loop stops when start reaches the text's
    // size.
    explicit LevelGrid(const std::string& text) : m_codes(MapSize * MapSize, 0)
    {
        std::size_t start = 0;
        for (int row = 0; start < text.size(); ++row)
        {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            if (row < MapSize)
                readLine(text.substr(start, end - start), row);
            start = end + 1;
        }
    }

    // Doesn't wrap, unlike Reach::has, so the cell must lie inside the map.
    int code(Cell c) const { return m_codes[c.row * MapSize + c.column]; }

private:
    void readLine(const std::string& line, int row)
    {
        std::size_t start = 0;
        // Without another comma, end becomes the line's size and start moves one past it, which
        // ends the loop. An empty field within the first MapSize columns makes std::stoi throw, so
        // a broken line fails loudly.
        for (int column = 0; start <= line.size(); ++column)
        {
            std::size_t end = line.find(',', start);
            if (end == std::string::npos)
                end = line.size();
            if (column < MapSize)
                m_codes[row * MapSize + column] = tileCodeOf(std::stoi(line.substr(start, end - start)));
            start = end + 1;
        }
    }

    std::vector<int> m_codes;
};

/// Cells a walker reaches from `from` stepping between 4-neighbours, over
/// cells for which `open` holds; the map wraps as the World's tileIndex does.
class Reach
{
public:
    // A breadth-first flood fill. The starting cell is marked without asking `open`, and must lie
    // inside the map because mark doesn't wrap. Cells are marked when queued, not when taken out,
    // so none is queued twice and the fill ends even though the map wraps round.
    Reach(Cell from, const std::function<bool(Cell)>& open) : m_reached(MapSize * MapSize, false)
    {
        std::queue<Cell> pending;
        mark(from, pending);
        while (!pending.empty())
        {
            const Cell c = pending.front();
            pending.pop();
            const Cell next[] = {
                {c.column + 1, c.row}, {c.column - 1, c.row}, {c.column, c.row + 1}, {c.column, c.row - 1}};
            for (Cell n : next)
            {
                // Masking turns column -1 into 255 and 256 into 0. It has to come before `open` is
                // asked, because the tests look the cell up in the grid, which needs coordinates
                // inside the map.
                n = {n.column & (MapSize - 1), n.row & (MapSize - 1)};
                if (!has(n) && open(n))
                    mark(n, pending);
            }
        }
    }

    // Wraps its argument, so callers may ask about neighbours beyond the edge.
    bool has(Cell c) const
    {
        return m_reached[(c.row & (MapSize - 1)) * MapSize + (c.column & (MapSize - 1))];
    }

    std::vector<Cell> cells() const
    {
        std::vector<Cell> all;
        for (int row = 0; row < MapSize; ++row)
            for (int column = 0; column < MapSize; ++column)
                if (has({column, row}))
                    all.push_back({column, row});
        return all;
    }

private:
    void mark(Cell c, std::queue<Cell>& pending)
    {
        m_reached[c.row * MapSize + c.column] = true;
        pending.push(c);
    }

    std::vector<bool> m_reached;
};

bool isDigit(char c)
{
    // The cast is needed because std::isdigit is undefined for negative values, which a plain char
    // can hold.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool isSpawnTile(int code)
{
    // Looks at the low four bits alone: 13 is a spawn tile, while 17 leaves 1 and is not.
    return (code & 15) >= 10;
}

/// True when the 2 x 2 cells with `corner` top left were all reached.
bool fillsSquare(const Reach& reach, Cell corner)
{
    return reach.has(corner) && reach.has({corner.column + 1, corner.row}) && reach.has({corner.column, corner.row + 1})
           && reach.has({corner.column + 1, corner.row + 1});
}

class Level : public ::testing::Test
{
protected:
    // The level is parsed once and shared by the tests of this suite, which only read it.
    static void SetUpTestSuite() { grid = std::make_unique<LevelGrid>(TextCache().getText(Res::LevelText)); }
    static void TearDownTestSuite() { grid.reset(); }

    static int code(Cell c) { return grid->code(c); }

    static Reach walk(Cell from, int realm)
    {
        // The fill finishes inside the constructor, so the lambda isn't needed after this line. In
        // Shadow the walls with code 17 let the walker through; in Darkness they don't.
        return Reach(from, [realm](Cell c) { return isPassable(code(c), realm); });
    }

    static std::vector<Cell> cellsWhere(const std::function<bool(int)>& test)
    {
        std::vector<Cell> found;
        for (int row = 0; row < MapSize; ++row)
            for (int column = 0; column < MapSize; ++column)
                if (test(code({column, row})))
                    found.push_back({column, row});
        return found;
    }

    static std::unique_ptr<LevelGrid> grid;
};

std::unique_ptr<LevelGrid> Level::grid;

// Works on the raw text without the fixture, because LevelGrid would accept some departures from
// the format, such as missing lines or a bare line feed.
TEST(LevelText, Has256LinesOf256TwoDigitValuesEndedByCrLf)
{
    const std::string text = TextCache().getText(Res::LevelText);
    // 256 lines of 769 characters make 196864.
    ASSERT_EQ(text.size(), 196864u);

    // Each value takes two digits and a separator, the last separator being the carriage return;
    // the line feed adds one: 256 x 3 + 1 = 769.
    const std::size_t lineLength = MapSize * 3 + 1;
    for (int row = 0; row < MapSize; ++row)
    {
        SCOPED_TRACE(row);
        const std::string line = text.substr(row * lineLength, lineLength);
        // Asserted rather than expected, since the field offsets below mean nothing once a line
        // has the wrong shape.
        ASSERT_EQ(line.substr(lineLength - 2), "\r\n");
        for (int column = 0; column < MapSize; ++column)
        {
            const char* field = line.c_str() + column * 3;
            ASSERT_TRUE(isDigit(field[0]) && isDigit(field[1])) << "column " << column;
            ASSERT_EQ(field[2], column < MapSize - 1 ? ',' : '\r') << "column " << column;
            // 25 would read back as open floor, so no tile may be written as 25.
            const int value = (field[0] - '0') * 10 + (field[1] - '0');
            EXPECT_TRUE(value >= 16 && value <= 48 && value != 25) << "column " << column << " value " << value;
        }
    }
}

TEST_F(Level, BorderWallsEncloseTheMap)
{
    for (int k = 0; k < MapSize; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(code({k, 0}), 1);
        EXPECT_EQ(code({k, 1}), 1);
        EXPECT_EQ(code({k, 255}), 1);
        for (int column = 253; column <= 255; ++column)
            EXPECT_EQ(code({column, k}), 1);
        // Further left, rows 253 and 254 belong to the start room and its east wall at column 18.
        if (k >= 19)
        {
            EXPECT_EQ(code({k, 253}), 1);
            EXPECT_EQ(code({k, 254}), 1);
        }
        const int west = code({0, k});
        EXPECT_TRUE(west == 1 || west == 4) << "column 0 holds " << west;
        // Column 1 opens into the start room and its shadow wall.
        if (k < 244 || k > 254)
        {
            const int inner = code({1, k});
            EXPECT_TRUE(inner == 1 || inner == 4) << "column 1 holds " << inner;
        }
    }
}

TEST_F(Level, StartRoomHoldsHeroBeastAndWisp)
{
    EXPECT_EQ(code(StartWispCell), 13);
    for (Cell centre : {HeroCell, BeastCell})
    {
        SCOPED_TRACE(testing::Message() << "column " << centre.column << " row " << centre.row);
        // The whole 3 x 3 block round each start must be plain floor, so neither begins against a
        // wall or beside a spawn tile.
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                EXPECT_EQ(code({centre.column + dc, centre.row + dr}), 0);
    }
}

TEST_F(Level, StartRoomIsClosedInDarkness)
{
    const Reach reach = walk(HeroCell, Darkness);
    for (Cell c : reach.cells())
        EXPECT_TRUE(inStartRoom(c)) << "left the start room at column " << c.column << " row " << c.row;
    // Staying inside is not enough: a wall across the room would pass the loop above, so beast and
    // wisp must be reachable too.
    EXPECT_TRUE(reach.has(BeastCell));
    EXPECT_TRUE(reach.has(StartWispCell));
}

TEST_F(Level, StartRoomIsLeftInShadowOnlyThroughItsNorthWall)
{
    for (int column = 1; column <= 17; ++column)
        EXPECT_EQ(code({column, 244}), 17) << "column " << column;
    for (int row = 244; row <= 255; ++row)
        EXPECT_EQ(code({18, row}), 1) << "row " << row;

    // Row 243 lies just beyond the wall, so reaching it in Shadow shows that there is a way out.
    EXPECT_TRUE(walk(HeroCell, Shadow).has({HeroCell.column, 243}));

    // Treats row 244 as solid and fills again in Shadow. If the hero still got out, some other
    // wall would be leaking, perhaps across the map's wrapped edge.
    const Reach withoutNorthWall(HeroCell, [](Cell c) { return c.row != 244 && isPassable(code(c), Shadow); });
    for (Cell c : withoutNorthWall.cells())
        EXPECT_TRUE(inStartRoom(c)) << "left the start room at column " << c.column << " row " << c.row;
}

TEST_F(Level, GuardiansStandOnRuneCirclesTheHeroCanReach)
{
    // Filled in Shadow, since the start room can't be left in Darkness.
    const Reach fromStart = walk(HeroCell, Shadow);
    for (const Guardian& guardian : Guardians)
    {
        SCOPED_TRACE(guardian.name);
        EXPECT_EQ(code(guardian.cell), 13);
        EXPECT_TRUE(fromStart.has(guardian.cell));
    }
}

TEST_F(Level, EachGuardianHasARoomOfItsOwn)
{
    for (const Guardian& guardian : Guardians)
    {
        SCOPED_TRACE(guardian.name);
        // Filled from the lair in Darkness, so the shadow walls close the room and the result is
        // what can be walked without changing realm.
        const Reach room = walk(guardian.cell, Darkness);
        for (const Guardian& other : Guardians)
        {
            // A guardian's own cell is the start of the fill and so is always reached; it has to
            // be skipped.
            if (!(other.cell == guardian.cell))
            {
                EXPECT_FALSE(room.has(other.cell)) << "reaches the " << other.name;
            }
        }
        EXPECT_FALSE(room.has(HeroCell));
        // The vault doors are shadow walls: in Darkness no way leads out to the field.
        EXPECT_FALSE(room.has(FieldCell));
    }
}

TEST_F(Level, GuardianRoomsLeaveRoomToFight)
{
    for (const Guardian& guardian : Guardians)
    {
        SCOPED_TRACE(guardian.name);
        // Two squares are checked round the lair: 9 x 9 cells must be walkable in Darkness, and
        // the inner 7 x 7 may hold no other rune circle. A circle four cells away is therefore
        // allowed.
        for (int dr = -4; dr <= 4; ++dr)
        {
            for (int dc = -4; dc <= 4; ++dc)
            {
                const Cell c{guardian.cell.column + dc, guardian.cell.row + dr};
                EXPECT_TRUE(isPassable(code(c), Darkness)) << "blocked at column " << c.column << " row " << c.row;
                // A second rune circle this close would raise wisps in the guardian's place.
                if (std::abs(dc) <= 3 && std::abs(dr) <= 3 && !(c == guardian.cell))
                {
                    EXPECT_NE(code(c), 13) << "rune circle at column " << c.column << " row " << c.row;
                }
            }
        }
    }
}

TEST_F(Level, SpawnTilesAndShadowWallsLieInTheComplex)
{
    // Codes above 16 cover the shadow walls, such as the 17 in the start room's north wall.
    const std::vector<Cell> special = cellsWhere([](int c) { return isSpawnTile(c) || c > 16; });
    for (Cell c : special)
        EXPECT_TRUE(inComplex(c)) << "code " << code(c) << " at column " << c.column << " row " << c.row;
}

TEST_F(Level, EverySpawnTileCanBeApproached)
{
    // Standing on a neighbouring cell keeps the hero well within the 80 units
    // at which a proposed creature is let in.
    const Reach fromStart = walk(HeroCell, Shadow);
    for (Cell tile : cellsWhere(isSpawnTile))
    {
        bool near = false;
        // The tile itself counts along with its eight neighbours, so one reachable cell among the
        // nine is enough.
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                near = near || fromStart.has({tile.column + dc, tile.row + dr});
        EXPECT_TRUE(near) << "code " << code(tile) << " at column " << tile.column << " row " << tile.row;
    }
}

TEST_F(Level, ComplexIsOneConnectedPlaceWithoutSingleFilePassages)
{
    const Reach fromStart = walk(HeroCell, Shadow);
    for (int row = 183; row < MapSize; ++row)
    {
        for (int column = 0; column <= 95; ++column)
        {
            const Cell c{column, row};
            // Tested in Shadow, so shadow walls count as walkable and must meet the width rule as
            // well.
            if (!isPassable(code(c), Shadow))
                continue;
            EXPECT_TRUE(fromStart.has(c)) << "cut off at column " << column << " row " << row;
            // Every walkable cell lies in some 2 x 2 walkable square.
            bool wide = false;
            // The cell may be any corner of the square, so four top left corners are tried. For
            // column 5, row 200 they are columns 4 and 5 in rows 199 and 200. At column 0 the
            // corner wraps to 255, which is border wall and never reached.
            for (int dr = -1; dr <= 0; ++dr)
                for (int dc = -1; dc <= 0; ++dc)
                    wide = wide || fillsSquare(fromStart, {column + dc, row + dr});
            EXPECT_TRUE(wide) << "single-file passage at column " << column << " row " << row;
        }
    }
}

} // namespace
