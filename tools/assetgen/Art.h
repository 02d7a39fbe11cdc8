// The picture families of the game; each writes its PNG files into `dir`.
#pragma once

#include <string>

namespace Art
{

/// Hero strips: walking 123, standing 139, tusk thrust 145, hurt 151.
void makeHeroArt(const std::string& dir);
/// Effect strips: orb 146, dissolving flame 148, splash 149, bubble 150.
void makeEffectArt(const std::string& dir);
/// Screen pictures: title 114 (text drawn with the font at `fontPath`),
/// screen frame 141, dialogue box 156 and the unused bars picture 118.
void makeScreenArt(const std::string& dir, const std::string& fontPath);
/// Noise texture 119: grey noise on the left, its normal map on the right.
void makeNoiseArt(const std::string& dir);
/// Creature strips 124, 140, 142, 143, 144, 152, 153, 154, 155.
void makeCreatureArt(const std::string& dir);
/// The 15 voxel-model pictures 121, 125..138.
void makeVoxelArt(const std::string& dir);
/// The game's icon, icon-<size>.png at 16, 24, 32, 48, 64, 128 and 256 pixels.
void makeIconArt(const std::string& dir);

} // namespace Art
