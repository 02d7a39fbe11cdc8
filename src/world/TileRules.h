// Tile codes of the level map and who may cross them.
#pragma once

/// The realms the hero moves between.
enum Realm
{
    Darkness = 0, ///< the start realm; attacks allowed
    Shadow = 1,   ///< no attacks; shadow-flagged walls can be crossed
    Chaos = 2     ///< attacks fire magic shots; the Chaos life drains
};

/// Tile code of a value of the level text: 16..24 -> 0..8, 25 -> 0,
/// 26..48 -> 9..31, anything else -> 0.
int tileCodeOf(int value);

/// True when a walker in `realm` may enter a tile of `code`: open floor (0),
/// the walkable model-13 tile, or any shadow-flagged tile while in Shadow.
bool isPassable(int code, int realm);
