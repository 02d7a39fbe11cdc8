/*
 * Builds the level from its text and pictures and advances the moving effects once per step. The
 * object grid is the shared meeting point: each word holds a ground height in its low half and an
 * effect's mark in its high half, so writers of one half must keep the other. Construction fills
 * the heights after the grids have their size, and a step reads the hero, so one must be linked
 * before it.
 */
#include "world/World.h"

#include "assets/ResourceCache.h"
#include "assets/TextCache.h"
#include "hero/Hero.h"
#include "hero/ParticleMgr.h"
#include "resources/ResourceIds.h"
#include "world/Turns.h"

#include <algorithm>
#include <cmath>

namespace
{

/// The pictures of voxel models 1 to 15.
const int VoxelPictures[15] = {Res::Voxel01, Res::Voxel02, Res::Voxel03, Res::Voxel04, Res::Voxel05,
                               Res::Voxel06, Res::Voxel07, Res::Voxel08, Res::Voxel09, Res::Voxel10,
                               Res::Voxel11, Res::Voxel12, Res::Voxel13, Res::Voxel14, Res::Voxel15};

} // namespace

World::World(ResourceCache& cache_, TextCache& texts, Qorv::ParticleMgr& effects_)
    : cache(cache_), effects(effects_), tiles(GridCells, 0), creatureGrid(GridCells), objectGrid(GridCells, 0u), phase(0.f),
      heroAsPlaced{sf::Vector2f(0.f, 48.f), 0.f}, noiseTexture(cache_.getTexture(Res::Noise)), noiseOffset(0.f, 0.f),
      noiseOffset2(0.f, 0.f), now(sf::Time::Zero)
{
    for (int n = 1; n <= 15; ++n)
        buildVoxelModel(VoxelPictures[n - 1], n);
    loadLevel(texts.getText(Res::LevelText));
    fillGroundHeights();
    for (sf::Time& t : lastCandidateTime)
        t = sf::Time::Zero;
}

void World::setHero(std::shared_ptr<Qorv::Hero> hero_)
{
    hero = std::move(hero_);
}

float World::sampleScaleIn(int realm)
{
    return realm == Shadow ? 0.5f : 1.0f;
}

int World::groundHeight(int r, int c)
{
    const double a = std::cos(2 * (r * 0.04));
    const float b = std::sin(2.f * (static_cast<float>(c) * 0.03f));
    // This term lies in 0..40 and the next in -20..20, so the sum can fall to -20; the clamp at 0
    // and the cut to an integer give 0..60.
    const double cTerm = 20 * std::cos(static_cast<float>(b - a) * Turns::RoundedPi * 0.5) + 20;
    const double dTerm = 20 * std::cos((c + r) * Turns::RoundedPi * 0.02);
    return static_cast<int>(std::max(0.0, cTerm + dTerm));
}

void World::fillGroundHeights()
{
    // Writes whole words, so any effect marks in the grid are wiped along with the old heights.
    for (int r = 0; r < GridSide; ++r)
        for (int c = 0; c < GridSide; ++c)
            objectGrid[static_cast<std::size_t>(r * GridSide + c)] = static_cast<std::uint32_t>(groundHeight(r, c));
}

void World::buildVoxelModel(int resourceId, int modelNumber)
{
    // The models are read from the pictures' pixels; no voxel picture is drawn.
    voxelModels[modelNumber] = VoxelModel::fromImage(ResourceCache::decodePicture(resourceId));
}

void World::loadLevel(const std::string& levelText)
{
    // The tile vector is not cleared first: cells that the text does not reach keep their codes. A
    // newline at the very end adds no row, but std::stoi throws on an empty field or a blank line
    // between rows.
    std::size_t lineStart = 0;
    for (int row = 0; lineStart < levelText.size(); ++row)
    {
        std::size_t lineEnd = levelText.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = levelText.size();
        const std::string line = levelText.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        std::size_t fieldStart = 0;
        for (int column = 0;; ++column)
        {
            std::size_t fieldEnd = line.find(',', fieldStart);
            const bool last = fieldEnd == std::string::npos;
            if (last)
                fieldEnd = line.size();
            const int code = tileCodeOf(std::stoi(line.substr(fieldStart, fieldEnd - fieldStart)));
            // Values beyond 256 rows or columns are still parsed, then dropped.
            if (row < GridSide && column < GridSide)
                tiles[static_cast<std::size_t>(row * GridSide + column)] = code;
            if (last)
                break;
            fieldStart = fieldEnd + 1;
        }
    }
}

void World::markEffect(float x, float z, int effectId)
{
    std::uint32_t& word = objectGrid[static_cast<std::size_t>(objectIndex(x, z))];
    // Whatever mark the cell had is replaced, so a cell holds one effect at a time. A height of 40
    // with mark 5 becomes 5 * 65536 + 40.
    word = (word & 0xFFFFu) | (Qorv::ParticleMgr::markOf(effectId) << 16);
}

int World::markedEffect(std::uint32_t word) const
{
    return effects.idOfMark(word >> 16);
}

void World::place(sf::Time now_)
{
    now = now_;
    phase += 0.1f;
    heroAsPlaced = HeroPose{hero->position, hero->heading};

    // The noise under the ground and the sky drifts a little every step.
    const float t = phase;
    noiseOffset.x = static_cast<float>(noiseOffset.x + 0.004 * std::cos(0.003 * t));
    noiseOffset.y = static_cast<float>(noiseOffset.y + 0.004 * std::sin(0.004 * t));
    noiseOffset2.x = static_cast<float>(noiseOffset2.x + 0.002 * std::cos(0.002 * t));
    noiseOffset2.y = static_cast<float>(noiseOffset2.y + 0.002 * std::sin(0.001 * t));

    m_stale.clear();
    for (auto& [id, v] : velocities)
    {
        if (!effects.alive(id))
        {
            // Erasing here would invalidate the iterator the loop stands on, so dead ids are
            // gathered and erased afterwards.
            m_stale.push_back(id);
            continue;
        }
        sf::Vector3f& p = effects.positions[id];
        std::uint32_t& word = objectGrid[static_cast<std::size_t>(objectIndex(p.x, p.z))];
        // An effect moves only while its cell still carries its own mark. If another effect has
        // marked the cell, this one stays put for the step and keeps its velocity.
        if ((word >> 16) != Qorv::ParticleMgr::markOf(id))
            continue;
        // The old cell is cleared before the move and the new one marked after it, which also
        // works when both are the same cell.
        word &= 0xFFFFu;
        p = sf::Vector3f(p.x + v.x, p.y + v.y, p.z + v.z);
        markEffect(p.x, p.z, id);
    }
    for (const int id : m_stale)
        velocities.erase(id);
}
