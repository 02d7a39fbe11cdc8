// The level of one attempt: the tile map, voxel models, grids and the tables
// through which the renderer, the creatures and the effects meet every frame.
#pragma once

#include "assets/SoundEvent.h"
#include "creatures/CreatureCatalogue.h"
#include "world/TileRules.h"
#include "world/VoxelModel.h"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ResourceCache;
class TextCache;
namespace Qorv
{
class Enemy;
class Hero;
class ParticleMgr;
} // namespace Qorv

/// Where the hero stands and looks: x = world x, y = world z; a heading in radians.
struct HeroPose
{
    sf::Vector2f position; ///< (x, z) on the ground
    float heading = 0.f;   ///< facing angle
};

/// World units: x and z on the ground, y up; map cells of 32 x 32 units,
/// 256 x 256 cells repeating every 8192 units. A heading a faces (-sin a, -cos a).
class World
{
public:
    static constexpr int CellUnits = 32;                  ///< world units along a side of a map cell
    static constexpr int ObjectCellUnits = 2;             ///< world units along a side of an object-grid cell
    static constexpr int GridSide = 256;                  ///< cells along a side of the map and of the object grid
    static constexpr int GridCells = GridSide * GridSide; ///< cells of the map and of the object grid
    static constexpr int MapUnits = CellUnits * GridSide; ///< world units after which the map repeats
    static constexpr float CellsPerUnit = 1.f / CellUnits; ///< map cells per world unit

    /// Builds the level: noise texture, voxel models, tile map and ground heights.
    World(ResourceCache& cache, TextCache& texts, Qorv::ParticleMgr& effects);

    /// Links the attempt's hero; called once before the first place.
    void setHero(std::shared_ptr<Qorv::Hero> hero);

    /// Map cell of a world point: truncation toward zero, cell numbers kept to 8 bits.
    static int tileIndex(float x, float z) { return tileIndexOf(static_cast<int>(x), static_cast<int>(z)); }
    /// Map cell of an integer world point.
    static int tileIndexOf(int xi, int zi)
    {
        return ((zi / CellUnits) & (GridSide - 1)) * GridSide + ((xi / CellUnits) & (GridSide - 1));
    }
    /// Object-grid cell of a world point (2 x 2 unit cells, repeating every 512 units).
    static int objectIndex(float x, float z) { return objectIndexOf(static_cast<int>(x), static_cast<int>(z)); }
    /// Object-grid cell of an integer world point.
    static int objectIndexOf(int xi, int zi)
    {
        return ((zi / ObjectCellUnits) & (GridSide - 1)) * GridSide + ((xi / ObjectCellUnits) & (GridSide - 1));
    }
    /// Ground height of object-grid cell (row, column), 0..60.
    static int groundHeight(int row, int column);

    /// How much the view's rows narrow their quads in `realm`: 0.5 in Shadow, else 1.0.
    static float sampleScaleIn(int realm);

    /// Replaces the level with the text `levelText` (lines of comma-separated values).
    void loadLevel(const std::string& levelText);
    /// The world's own step: time stamp, phase, the noise's drift, the hero's
    /// pose as placed, moving effects.
    void place(sf::Time now);

    /// Writes the mark of effect `effectId` in the object cell of (x, z), keeping the height.
    void markEffect(float x, float z, int effectId);
    /// The effect id marked in object-grid word `word`, or 0 for no mark.
    int markedEffect(std::uint32_t word) const;

    ResourceCache& cache;                                  ///< source of all textures
    Qorv::ParticleMgr& effects;                            ///< the effects moved and drawn here
    std::vector<std::int32_t> tiles;                       ///< GridCells tile codes by tileIndex
    std::vector<std::shared_ptr<Qorv::Enemy>> creatureGrid; ///< creature standing in each map cell
    std::vector<std::uint32_t> objectGrid;                 ///< low 16 bits height, high 16 bits effect id
    std::map<int, VoxelModel> voxelModels;                 ///< model number 1..15 -> shape
    std::shared_ptr<Qorv::Hero> hero;                      ///< the attempt's hero
    float phase;                                           ///< animation phase, +0.1 per place
    /// The hero's pose as of the last place, a step behind the hero's own during
    /// the next step: creatures chase it, shots start from it, the view looks from it.
    HeroPose heroAsPlaced;
    const sf::Texture& noiseTexture;                       ///< the cache's smooth noise picture
    sf::Vector2f noiseOffset;                              ///< drift of the first noise sample
    sf::Vector2f noiseOffset2;                             ///< drift of the second noise sample
    sf::Time lastCandidateTime[EnemyTypeCount];            ///< per creature type, last spawn proposal
    sf::Time now;                                          ///< time stamp of the current frame
    std::map<int, sf::Vector3f> spawnCandidates;           ///< creature type -> proposed place
    std::map<int, sf::Vector3f> velocities;                ///< effect id -> displacement per place
    /// What the step under way wants heard so far; the attempt hands it out at the step's end.
    SoundEvents sounds;

private:
    void buildVoxelModel(int resourceId, int modelNumber);
    void fillGroundHeights();

    std::vector<int> m_stale; // velocity entries to erase, reused every place
};
