// The picture families of the game; each writes its PNG files into `dir`,
// under the names resources/resources.list gives them.
#pragma once

#include <string>

namespace Art
{

/// Hero strips: walking, standing, tusk thrust, hurt.
void makeHeroArt(const std::string& dir);
/// Effect strips: orb, dissolving flame, splash, bubble.
void makeEffectArt(const std::string& dir);
/// Screen pictures: title (text drawn with the font at `fontPath`),
/// screen frame, dialogue box and the unused bars picture.
void makeScreenArt(const std::string& dir, const std::string& fontPath);
/// Noise texture: grey noise on the left, its normal map on the right.
void makeNoiseArt(const std::string& dir);
/// Creature strips: bat, beast, shade, horror, wisp, brood spider, spiderling, winged demon, tusk piece.
void makeCreatureArt(const std::string& dir);
/// The 15 voxel-model pictures, voxel_01.png to voxel_15.png.
void makeVoxelArt(const std::string& dir);
/// The game's icon, icon-<size>.png at 16, 24, 32, 48, 64, 128 and 256 pixels.
void makeIconArt(const std::string& dir);

} // namespace Art
