// What the build makes from the level map: the level text the game reads
// and the grey minimap picture behind the hud's corner map.
#pragma once

#include <string>

namespace LevelGen
{

class LevelMap;

/// Value of the level text that the game's tileCodeOf turns back into `code`.
int levelValueOf(int code);

/// Writes 256 lines of 256 two-digit values, each line ended by CR LF.
void writeLevelText(const LevelMap& map, const std::string& path);

/// Writes the 768 x 768 minimap: transparent, with the map drawn one grey
/// pixel per cell in the middle 256 x 256.
void writeMinimap(const LevelMap& map, const std::string& path);

} // namespace LevelGen
